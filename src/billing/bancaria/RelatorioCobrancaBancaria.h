#pragma once

#include "billing/bancaria/RemessaBancaria.h"
#include "billing/bancaria/RetornoBancario.h"
#include "report/FixedPipeline.h"
#include "report/Report.h"
#include "report/TablePipeline.h"

#include <QString>
#include <QVector>

class Connection;
class QWidget;

// The reports of the bank collection files, in the report viewer (and so
// to PDF): a remittance's titles with the file, its count and total; a run
// of return files' titles by what happened to them (paid, registered,
// refused or written off, not settled), with each file's totals beside
// what its trailer states.
class RelatorioCobrancaBancaria
{
public:
    inline static const QString NomeRemessa = QStringLiteral("Remessa de Cobrança Bancária");
    inline static const QString NomeRetorno = QStringLiteral("Retorno de Cobrança Bancária");

    RelatorioCobrancaBancaria(
        Connection &conexao, const RemessaBancaria::Lote &lote, const RemessaBancaria::ArquivoEscrito &arquivo);
    RelatorioCobrancaBancaria(Connection &conexao, const QVector<RetornoBancario::Resultado> &retornos);

    Report &relatorio() { return m_relatorio; }
    void Visualizar(QWidget *pai);

    // What a title's movement asks of the bank, as the preview and the
    // report name it: "Entrada", "Pedido de baixa", ...
    static QString NomeMovimento(Cnab::Movimento movimento);

    // The lines of a return file's totals, as the report prints them.
    static QStringList Totais(const RetornoBancario::Resultado &retorno);

private:
    void Empresa(Connection &conexao);

    TablePipeline m_linhas;
    FixedPipeline m_empresa;
    FixedPipeline m_resumo;
    Report m_relatorio;
};
