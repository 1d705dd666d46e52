#pragma once

#include "report/DatasetPipeline.h"
#include "report/FixedPipeline.h"
#include "report/Report.h"
#include "report/TablePipeline.h"

#include "data/Money.h"

#include <QString>

class Acordo;
class Dataset;
class QWidget;
class TdtmSistema;

// The agreement form ("Formulário de Acordo", A4 portrait) of the current
// client: the company's logo, the title and the date written out, the
// client's code and name, the debts of this agreement (due date and value),
// how the agreement's value is made from them (interest and fine, fees,
// discount, the instalments' interest), its entry and instalments (value and
// due date) with their total, the
// declaration with the client's telephone and the signature line, and the
// first instalment's Pix (the company has a key) beside it. It lists
// the agreement's own rows only. The layout is kept in the database under
// its name, as every report's.
class FormularioAcordo
{
public:
    inline static const QString Nome = QStringLiteral("Formulário de Acordo");
    inline static const QString Declaracao = QStringLiteral(
        "Declaro para os devidos fins de direito, que recebi uma cópia do presente acordo, ficando ciente de que "
        "caso não efetue o pagamento do acordo ora celebrado, em seus respectivos vencimentos, os sinais de TV ou "
        "Internet serão imediatamente bloqueados, sem a necessidade de novo pré-aviso, com o envio de meus dados "
        "para inclusão no cadastro restritivo de crédito.");
    inline static const QString Declaracao2 = QStringLiteral(
        "Declaro, ainda, que o presente termo é firmado sem qualquer vício de consentimento e vontade.");

    static ReportTemplate Modelo();

    FormularioAcordo(TdtmSistema &sistema, const Dataset &clientes, const Acordo &acordo);

    Report &relatorio() { return m_relatorio; }
    // In the report viewer, which reads the layout stored under Nome (and
    // stores the built-in one the first time).
    void Visualizar(QWidget *pai);

private:
    void LerDebitos(const Acordo &acordo);
    void LerParcelas(const Acordo &acordo);
    // How the agreement's value is made: the debts' interest and fine, the
    // fees, the discount, the value and the instalments' interest.
    void Compor(const Acordo &acordo);

    TdtmSistema &m_sistema;
    DatasetPipeline m_cliente;
    TablePipeline m_debitos;
    TablePipeline m_parcelas;
    FixedPipeline m_acordo;
    Money m_principal; // the debts' original value
    Money m_totalParcelas; // the entry and instalments
    Report m_relatorio;
};
