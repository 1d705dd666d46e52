// Writes the bank slips and the booklets of a few realistic receivables as
// PDF and shows "Impressão de Cobrança": vitrine_cobranca <folder> gives
// <folder>/boletos.pdf, <folder>/carnes.pdf, <folder>/duplicatas.pdf,
// <folder>/recibos.pdf, <folder>/formularios.pdf and <folder>/janela.png.
// Run it under a display (Xvfb and a window manager, see the README); the
// database is a temporary one. With VITRINE_ESPERAR=1 the window stays open.
#include "billing/boletos/ImpressaoCobranca.h"
#include "billing/boletos/ModelosCobranca.h"
#include "data/Connection.h"
#include "finance/udtmFiscaloria.h"
#include "janelas/boletos/ufrmCobrancaImpressao.h"
#include "report/Report.h"

#include "support/system/SistemaTeste.h"

#include <QApplication>
#include <QDir>
#include <QTest>

namespace {

// Statements run in this order on the empty database, and main stops with code 1 at the first one
// that fails. The chart accounts 500 and 501 come before the bank accounts and receivables that
// name them. They set up two bank accounts of TP_COBRANCA 'B' and 'C', a person client and a
// company client with a long name, and three open receivables. The first receivable stands alone
// on account 500; the other two are installments 1 and 2 of 3 on account 501.
const char *const Carga[] = {
    "UPDATE SIS_EMPRESA SET TX_NOME = 'QUORVANT COMÉRCIO E SERVIÇOS LTDA', TX_ENDERECO = 'AV. SETE DE SETEMBRO', "
    "NR_NUMERO = 1540, TX_BAIRRO = 'CENTRO', TX_CIDADE = 'CURITIBA', TX_ESTADO = 'PR', TX_CEP = '80060-070', "
    "TX_CNPJ = '11.222.333/0001-81'",
    "INSERT INTO FSC_CONFIGURACAO (ID_CONFIGURACAO, CD_CONTA_CONTASCAIXA, CD_CONTA_CONTASBANCARIAS, PR_MULTA, "
    "PR_JUROS) VALUES (1, '1.1.01', '1.1.02', 2, 0.33)",
    "INSERT INTO FSC_PLANOCONTAS (ID_PLANOCONTA, CD_CLASSIFICACAO, TX_TITULO, TP_CONTA, TP_CONTACORRENTE, TP_SITUACAO) "
    "VALUES (500, '1.1.02', 'BANCO ITAÚ - CENTRO', 'A', 'S', 'A')",
    "INSERT INTO FSC_PLANOCONTAS (ID_PLANOCONTA, CD_CLASSIFICACAO, TX_TITULO, TP_CONTA, TP_CONTACORRENTE, TP_SITUACAO) "
    "VALUES (501, '1.1.02', 'CAIXA ECONÔMICA - CARNÊS', 'A', 'S', 'A')",
    "INSERT INTO FSC_CONTASBANCARIAS (ID_CONTABANCARIA, ID_PLANOCONTA, TX_DESCRICAO, TP_COBRANCA, CD_COBRANCA, "
    "CD_AGENCIA, CD_AGENCIA_DV, CD_CONTA, CD_CONTA_DV, CD_BANCO, CD_BANCO_DV, TX_BANCO, TX_TITULAR, TX_CNPJ, "
    "VL_COBRANCA, TX_LOCALPAGAMENTO_1, TX_LOCALPAGAMENTO_2) VALUES (1, 500, 'ITAÚ CENTRO', 'B', '341-109', '0057', "
    "'1', '12345', '7', '341', '7', 'Banco Itaú S.A.', 'QUORVANT COMÉRCIO E SERVIÇOS LTDA', '11.222.333/0001-81', "
    "2.5, 'PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO', 'APÓS O VENCIMENTO SOMENTE NO ITAÚ')",
    "INSERT INTO FSC_CONTASBANCARIAS (ID_CONTABANCARIA, ID_PLANOCONTA, TX_DESCRICAO, TP_COBRANCA, CD_COBRANCA, "
    "CD_AGENCIA, CD_AGENCIA_DV, CD_CONTA, CD_CONTA_DV, CD_CONVENIO, CD_BANCO, CD_BANCO_DV, TX_BANCO, TX_TITULAR, "
    "VL_COBRANCA, TX_LOCALPAGAMENTO_1, TX_LOCALPAGAMENTO_2) VALUES (2, 501, 'CAIXA CARNÊS', 'C', '104-SIGCB-SR', "
    "'1234', '0', '5678', '3', '123456', '104', '0', 'Caixa Econômica Federal', 'QUORVANT COMÉRCIO E SERVIÇOS LTDA', "
    "0, 'PAGÁVEL PREFERENCIALMENTE NAS CASAS LOTÉRICAS ATÉ O LIMITE', "
    "'APÓS O VENCIMENTO, SOMENTE NAS AGÊNCIAS DA CAIXA')",
    "INSERT INTO FSC_CLIENTES (ID_CLIENTE, TX_NOME, ID_PLANOCONTA, TP_CLIENTE, TX_CPF, TX_EMAIL, TX_COB_ENDERECO, "
    "NR_COB_NUMERO, TX_COB_COMPLEMENTO, TX_COB_BAIRRO, TX_COB_CIDADE, TX_COB_ESTADO, TX_COB_CEP, TP_SITUACAO) "
    "VALUES (1, 'ANA PAULA FERREIRA', 10, 'F', '529.982.247-25', 'ana.ferreira@email.com.br', "
    "'RUA XV DE NOVEMBRO', 210, 'APTO 31', 'CENTRO', 'CURITIBA', 'PR', '80020-310', 'A')",
    "INSERT INTO FSC_CLIENTES (ID_CLIENTE, TX_NOME, ID_PLANOCONTA, TP_CLIENTE, TX_CNPJ, TX_COB_ENDERECO, "
    "NR_COB_NUMERO, TX_COB_BAIRRO, TX_COB_CIDADE, TX_COB_ESTADO, TX_COB_CEP, TP_SITUACAO) VALUES (2, "
    "'SUPERMERCADO E DISTRIBUIDORA BOA COLHEITA DO LITORAL PARANA', 20, 'J', '44.555.666/0001-00', 'AV. BRASIL', 88, "
    "'COSTEIRA', 'PARANAGUÁ', "
    "'PR', '83203-000', 'A')",
    "INSERT INTO FSC_RECEBIMENTOS (ID_RECEBIMENTO, TP_RECEBIMENTO, TP_SITUACAO, ID_CONTA_DEBITO, ID_CONTA_CREDITO, "
    "CD_CREDITO, DT_EMISSAO, DT_VENCIMENTO, VL_DOCUMENTO, TX_DESCRICAO, TL_INSTRUCOES, TL_MENSAGENS) VALUES (1, 'R', "
    "'A', 10, 500, '12345678', '2026-12-01', '2026-12-20', 1250.3, 'MENSALIDADE DEZEMBRO', "
    "'Não receber após 30 dias do vencimento.', 'Evite multas: pague em dia.')",
    "INSERT INTO FSC_RECEBIMENTOS (ID_RECEBIMENTO, TP_RECEBIMENTO, TP_SITUACAO, ID_CONTA_DEBITO, ID_CONTA_CREDITO, "
    "CD_CREDITO, DT_EMISSAO, DT_VENCIMENTO, VL_DOCUMENTO, NR_PARCELA, NR_PARCELAS, VL_BOLETO_DESCONTO_FIXO) VALUES "
    "(2, 'R', 'A', 20, 501, '4001', '2026-12-01', '2027-01-10', 480, 1, 3, NULL)",
    "INSERT INTO FSC_RECEBIMENTOS (ID_RECEBIMENTO, TP_RECEBIMENTO, TP_SITUACAO, ID_CONTA_DEBITO, ID_CONTA_CREDITO, "
    "CD_CREDITO, DT_EMISSAO, DT_VENCIMENTO, VL_DOCUMENTO, NR_PARCELA, NR_PARCELAS) VALUES (3, 'R', 'A', 20, 501, "
    "'4002', '2026-12-01', '2027-02-10', 480, 2, 3)",
    // The company receives by Pix, also on its bank slips.
    "INSERT INTO CRM_PIX (ID_CONTABANCARIA, TX_CHAVE, TX_NOME, TX_CIDADE, TP_BOLETO) VALUES (0, '11222333000181', "
    "'QUORVANT COMERCIO E SERVI', 'CURITIBA', 'S')",
};

} // namespace

int main(int argc, char *argv[])
{
    // The application object comes first, because the window shown at the end and QTest's waits
    // need it.
    QApplication app(argc, argv);
    // Without an argument the folder is "vitrine" under the working directory. mkpath also creates
    // missing parents, and its result is not checked.
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("vitrine");
    QDir().mkpath(pasta);
    SistemaTeste teste;
    // The system starts over a temporary empty database, which Carga then fills.
    TdtmSistema *sistema = teste.iniciarVazio();
    // execute returns false on a failed statement, and the program then exits with 1 before any
    // PDF is written.
    for (const char *sql : Carga)
        if (!sistema->IBODatabase.execute(QString::fromUtf8(sql)))
            return 1;
    // The same fiscal module is shared by the printing pass and by the window below.
    TdtmFiscaloria fiscaloria(*sistema);

    ImpressaoCobranca impressao(*sistema, fiscaloria);
    // These Entradas stay in place for the second Visualizar, which only changes TipoCobranca from
    // 'C' to 'D'.
    impressao.Entradas.ModoSelecao = u'X';
    impressao.Entradas.AcaoCobranca = u'I';
    impressao.Entradas.TipoCobranca = u'C';
    // The callback takes the place of showing each report: it generates it and writes it as PDF. A
    // template whose name contains "Carnês" goes to carnes.pdf, and any other goes to boletos.pdf.
    impressao.setExibicao([&pasta](Report &r) {
        const bool carnes = r.templateName().contains(QStringLiteral("Carnês"));
        // When generate fails, the export is skipped without any message, and the program still
        // ends with 0.
        if (r.generate())
            r.exportPdf(pasta + (carnes ? QStringLiteral("/carnes.pdf") : QStringLiteral("/boletos.pdf")));
        // Booklets stop here, so only the bank-slip report also produces the receipt and the form.
        if (carnes)
            return;
        // The same rows on the receipt and on the pre-printed form.
        const std::pair<ReportTemplate, QString> outros[]
            = { { ModelosCobranca::Recibo(), QStringLiteral("/recibos.pdf") },
                  { ModelosCobranca::Formulario(), QStringLiteral("/formularios.pdf") } };
        // Assigning a new layout to the same Report keeps its data, so each template prints the
        // same rows. After this loop, r holds the form layout rather than the one it arrived with.
        for (const auto &[modelo, arquivo] : outros) {
            r.layout() = modelo;
            if (r.generate())
                r.exportPdf(pasta + arquivo);
        }
    });
    // This first pass runs the selection with TipoCobranca 'C' and hands each report to the
    // callback above.
    impressao.Visualizar();
    impressao.Entradas.TipoCobranca = u'D';
    // Replacing the callback keeps the second pass from writing the receipt and form files again.
    impressao.setExibicao([&pasta](Report &r) {
        if (r.generate())
            r.exportPdf(pasta + QStringLiteral("/duplicatas.pdf"));
    });
    impressao.Visualizar();

    // The window opens only after the PDFs are written, over the same system and fiscal module.
    TfrmCobrancaImpressao janela(*sistema, fiscaloria);
    janela.show();
    // When the window is not exposed in time, the program exits with 1; the PDFs already written
    // stay in the folder.
    if (!QTest::qWaitForWindowExposed(&janela))
        return 1;
    // The short wait gives the window time to paint its contents before the picture is taken.
    QTest::qWait(300);
    // grab renders the widget itself rather than the screen, so the picture has no window frame.
    // The result of save is not checked.
    janela.grab().save(pasta + QStringLiteral("/janela.png"));
    // Only the presence of the variable is tested, whatever its value.
    if (qEnvironmentVariableIsSet("VITRINE_ESPERAR"))
        return app.exec();
    return 0;
}
