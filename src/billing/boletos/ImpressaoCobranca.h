#pragma once

#include "billing/boletos/ContasCobranca.h"
#include "billing/boletos/EntradasCobranca.h"
#include "report/ReportTemplate.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class Report;
class TdtmFiscaloria;
class TdtmSistema;

// A run of "Impressão de Cobrança", without a window: selects the
// receivables of the inputs, calculates each row and prints them through
// the report viewer or e-mails them as PDF.
//
// Each receivable prints with its own receiving account: a run that mixes
// accounts gives one report per account, each with its own template name
// and its own bank's codes. A slip whose codes cannot be computed is not
// printed; the run lists it with its error at the end (Falhas).
//
// E-mail: one PDF of bank slips per client, named after the nosso número
// with only letters, digits, "-" and "_"; with one client the slips go to
// EmailDestinatario, with several each client's slips go to the client's
// own address. Any slip not sent is reported as "Problema no envio do Email".
class ImpressaoCobranca
{
public:
    inline static const QString MensagemContaNaoCadastrada
        = QStringLiteral("Conta de crédito não cadastrada corretamente.");
    ImpressaoCobranca(TdtmSistema &sistema, TdtmFiscaloria &fiscaloria);

    EntradasCobranca Entradas;

    // How a report is shown; MostrarRelatorio unless replaced.
    using Exibicao = std::function<void(Report &)>;
    void setExibicao(Exibicao exibicao) { m_exibir = std::move(exibicao); }

    // The run ("Visualizar"). False when it stopped with a message or
    // nothing was selected.
    bool Visualizar();

    struct Falha
    {
        int idRecebimento = 0;
        QString documento;
        QString cliente;
        QString erro;
    };
    const QList<Falha> &Falhas() const { return m_falhas; }
    // The template names of the reports shown by the last run.
    const QStringList &Exibidos() const { return m_exibidos; }
    // The PDF files the last run sent.
    const QStringList &Enviados() const { return m_enviados; }

    static ReportTemplate Modelo(TipoRelatorioCobranca tipo);
    // "boleto_<nosso número>.pdf" with anything but letters, digits, "-"
    // and "_" in the number replaced by "_".
    static QString NomeArquivo(const QString &nossoNumero);
    // The name of a document's PDF when the viewer mails it: the slip's
    // NomeArquivo, "recibo_<documento>.pdf", "duplicata_<documento>.pdf".
    static QString NomeAnexo(TipoRelatorioCobranca tipo, const QVariantMap &linha);

private:
    bool Selecionar(QList<QVariantMap> &linhas);
    QVariantMap Empresa();
    // The rows calculated with their own accounts; failures go to m_falhas.
    QList<QVariantMap> Calcular(const QList<QVariantMap> &linhas, ContasCobranca &contas, bool exigirCodigos);
    bool Imprimir(const QList<QVariantMap> &linhas);
    bool ImprimirConta(const ContaCobranca &conta, const QList<QVariantMap> &linhas, ContasCobranca &contas);
    bool EnviarEmails(const QList<QVariantMap> &linhas);
    bool EnviarCliente(const QList<QVariantMap> &linhas, const QString &endereco, ContasCobranca &contas);
    void Exibir(const QString &nome, const ReportTemplate &modelo, const QList<QVariantMap> &linhas,
        TipoRelatorioCobranca tipo);
    static QString NomeSeguro(const QString &prefixo, const QString &numero);
    void ListarFalhas();

    TdtmSistema &m_sistema;
    TdtmFiscaloria &m_fiscaloria;
    Exibicao m_exibir;
    QVariantMap m_empresa;
    QList<Falha> m_falhas;
    QStringList m_exibidos;
    QStringList m_enviados;
};
