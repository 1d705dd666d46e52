// Shows the client window over a few realistic clients and saves a picture
// of every page: vitrine_clientes <folder>. Run it under a display (Xvfb
// and a window manager, see the README); the database is a temporary one.
#include "data/Connection.h"
#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "framework/dataaware/DataNavigator.h"
#include "janelas/clientes/PaginaInformacoesCliente.h"
#include "janelas/clientes/ucadClientes.h"
#include "relationship/udtmRelvanta.h"
#include "suite/udtmMerka.h"

#include "support/system/SistemaTeste.h"
#include "tools/Vitrine.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTest>

namespace {

// Run in this order by Vitrine::Carregar, which only warns when a statement fails and goes on with
// the next. The lookup rows with ID 1 (profile, segment, activity, situation, country) and the two
// actions come before the clients and history rows that refer to them. Client 1 fills fields
// across the window's pages, while clients 2 to 4 fill only a few. The UPDATE must come before the
// receivable's INSERT ... SELECT, which copies client 1's ID_PLANOCONTA of 500 into
// ID_CONTA_DEBITO. Run the other way, it would copy whatever ID_PLANOCONTA held before.
const char *const Carga[] = {
    "INSERT INTO FSC_CONFIGURACAO (ID_CONFIGURACAO, CD_CONTA_ATIVO, CD_CONTA_CLIENTES) VALUES (1, '1', '1.1.03')",
    "INSERT INTO CRM_PERFISCLIENTES (ID_PERFIL, TX_DESCRICAO, TP_SITUACAO) VALUES (1, 'VAREJO', 'A')",
    "INSERT INTO CRM_SEGMENTOS (ID_SEGMENTO, TX_DESCRICAO) VALUES (1, 'ALIMENTAÇÃO')",
    "INSERT INTO CRM_ATIVIDADES (ID_ATIVIDADE, TX_DESCRICAO) VALUES (1, 'COMÉRCIO VAREJISTA')",
    "INSERT INTO CRM_ACOES (ID_ACAO, TX_DESCRICAO) VALUES (1, 'LIGAÇÃO')",
    "INSERT INTO CRM_ACOES (ID_ACAO, TX_DESCRICAO) VALUES (2, 'VISITA')",
    "INSERT INTO CRM_SITUACOES (ID_SITUACAO, TX_DESCRICAO, TP_SITUACAO) VALUES (1, 'EM NEGOCIAÇÃO', 'A')",
    "INSERT INTO CRM_PAISES (ID_PAIS, TX_NOME) VALUES (1, 'BRASIL')",
    "INSERT INTO FSC_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, TX_FANTASIA, TP_CLIENTE, TP_SITUACAO, TX_CNPJ, TX_IE, "
    "ID_PERFIL, DT_CADASTRO, DT_FUNDACAO, TX_ENDERECO, NR_NUMERO, TX_COMPLEMENTO, TX_BAIRRO, TX_CIDADE, TX_ESTADO, "
    "TX_PAIS, CD_PAIS, TX_CEP, TX_TELEFONE, TX_CELULAR, TX_EMAIL, TX_WEBSITE, ID_SEGMENTO, ID_ATIVIDADE, TP_INTERNET, "
    "TX_LOGIN, TX_SENHA, TP_COB_PRINCIPAL, TX_COB_ENDERECO, NR_COB_NUMERO, TX_COB_BAIRRO, TX_COB_CIDADE, "
    "TX_COB_ESTADO, TX_COB_CEP, TX_COB_CONTATO, TP_ENT_PRINCIPAL, TX_ENT_ENDERECO, NR_ENT_NUMERO, TX_ENT_BAIRRO, "
    "TX_ENT_CIDADE, TX_ENT_ESTADO, TX_ENT_CEP, VL_LIMITE, VL_DISPONIVEL, VL_SALDO, VL_COMPRAS_TOTAL, "
    "VL_COMPRAS_MEDIO, VL_COMPRAS_ULTIMA, DT_COMPRA, DT_SALDO, TP_VENDA, TP_BENEFICIAMENTO, CD_CIDADE, "
    "TP_COBRANCA, NR_VENCIMENTO_1, VL_MENSALIDADE_1, TL_SOCIOS, TL_OBSERVACOES_1) VALUES (1, '00001', "
    "'SUPERMERCADO BOA COLHEITA LTDA', 'BOA COLHEITA', 'J', 'A', '11.222.333/0001-81', '9012345678', 1, "
    "'2023-02-10', '1998-05-04', 'AV. SETE DE SETEMBRO', 1540, 'LOJA 2', 'CENTRO', 'CURITIBA', 'PR', 'BRASIL', "
    "'1058', '80060-070', '(41) 3322-4455', '(41) 99876-1234', 'compras@boacolheita.com.br', "
    "'www.boacolheita.com.br', 1, 1, 'S', 'boacolheita', 'colheita#24', 'S', 'AV. SETE DE SETEMBRO', 1540, "
    "'CENTRO', 'CURITIBA', 'PR', '80060-070', 'SR. ANTÔNIO', 'N', 'RUA DOS ARMAZÉNS', 88, 'CIC', 'CURITIBA', "
    "'PR', '81290-000', 15000, 11250.5, 3749.5, 48210.9, 4017.57, 2350, '2024-01-22', '2024-01-31', 'R', 'N', "
    "'4106902', 'S', 10, 450, 'CARLOS PEREIRA (60%)\nMARIA HELENA PEREIRA (40%)', "
    "'Cliente desde a inauguração da loja do centro.')",
    "INSERT INTO FSC_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, TX_FANTASIA, TP_CLIENTE, TP_SITUACAO, TX_CPF, TX_CI, "
    "TX_ENDERECO, NR_NUMERO, TX_BAIRRO, TX_CIDADE, TX_ESTADO, TX_CEP, TX_TELEFONE, TX_EMAIL) VALUES (2, '00002', "
    "'ANA PAULA FERREIRA', NULL, 'F', 'A', '529.982.247-25', '12.345.678-9', 'RUA XV DE NOVEMBRO', 210, "
    "'CENTRO', 'CURITIBA', 'PR', '80020-310', '(41) 3232-1010', 'ana.ferreira@email.com.br')",
    "INSERT INTO FSC_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, TX_FANTASIA, TP_CLIENTE, TP_SITUACAO, TX_CNPJ, "
    "TX_CIDADE, TX_ESTADO, TX_BAIRRO) VALUES (3, '00003', 'DISTRIBUIDORA LITORAL S/A', 'LITORAL', 'J', 'A', "
    "'44.555.666/0001-00', 'PARANAGUÁ', 'PR', 'COSTEIRA')",
    "INSERT INTO FSC_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, TX_FANTASIA, TP_CLIENTE, TP_SITUACAO, TX_CIDADE, "
    "TX_ESTADO, TX_BAIRRO) VALUES (4, '00004', 'MERCEARIA SÃO JORGE', 'SÃO JORGE', 'J', 'A', 'JOINVILLE', 'SC', "
    "'AMÉRICA')",
    "INSERT INTO FSC_CLIENTES_CONTATOS (ID_CONTATO, ID_CLIENTE, TX_NOME, TX_SETOR, TX_COMERCIAL, TX_CELULAR, "
    "TX_EMAIL, DT_NASCIMENTO, TP_IMPRESSAO, TP_PRINCIPAL) VALUES (1, 1, 'ANTÔNIO ALVES', 'COMPRAS', "
    "'(41) 3322-4456', '(41) 99911-2233', 'antonio@boacolheita.com.br', '1975-08-14', 'S', 'S')",
    "INSERT INTO FSC_CLIENTES_CONTATOS (ID_CONTATO, ID_CLIENTE, TX_NOME, TX_SETOR, TX_COMERCIAL, TX_EMAIL, "
    "TP_IMPRESSAO, TP_PRINCIPAL) VALUES (2, 1, 'PATRÍCIA LIMA', 'FINANCEIRO', '(41) 3322-4457', "
    "'financeiro@boacolheita.com.br', 'N', 'N')",
    "INSERT INTO FSC_CLIENTES_COMERCIAIS (ID_REFERENCIA, ID_CLIENTE, TX_EMPRESA, TX_TELEFONE, TX_CONTATO, TX_DESDE, "
    "TX_OBSERVACOES) VALUES (1, 1, 'ATACADÃO PARANÁ', '(41) 3030-4040', 'ROBERTO', '2015', 'PAGA EM DIA')",
    "INSERT INTO FSC_CLIENTES_BANCOS (ID_REFERENCIA, ID_CLIENTE, TX_BANCO, CD_BANCO, CD_AGENCIA, CD_CONTA, TP_CHEQUE, "
    "TX_DESDE, TX_CONTATO) VALUES (1, 1, 'BANCO DO BRASIL', '001', '1234-5', '98765-4', 'S', '2010', 'GERENTE "
    "MARCOS')",
    "UPDATE FSC_CLIENTES SET ID_PLANOCONTA = 500 WHERE ID_CLIENTE = 1",
    "INSERT INTO FSC_RECEBIMENTOS (ID_RECEBIMENTO, ID_CONTA_DEBITO, DT_EMISSAO, TX_DESCRICAO, CD_CREDITO, "
    "DT_VENCIMENTO, VL_DOCUMENTO, NR_PARCELA, NR_PARCELAS, TP_SITUACAO, TP_RECEBIMENTO) SELECT 1, ID_PLANOCONTA, "
    "'2024-01-05', 'VENDA 1520', '1520/1', '2024-02-05', 1874.75, 1, 2, 'A', 'R' FROM FSC_CLIENTES "
    "WHERE ID_CLIENTE = 1",
    "INSERT INTO CRM_CLIENTES_HISTORICO (ID_HISTORICO, ID_CLIENTE, DT_HISTORICO, HR_HISTORICO, ID_ACAO, TX_CONTATO, "
    "ID_SITUACAO, TL_OBSERVACOES, TP_SELECIONADO) VALUES (1, 1, '2024-01-15', '09:30', 1, 'ANTÔNIO', 1, "
    "'Apresentada a nova tabela de preços.', 'S')",
    "INSERT INTO CRM_CLIENTES_HISTORICO (ID_HISTORICO, ID_CLIENTE, DT_HISTORICO, HR_HISTORICO, ID_ACAO, TX_CONTATO, "
    "ID_SITUACAO, TL_OBSERVACOES, TP_SELECIONADO) VALUES (2, 1, '2024-01-29', '14:10', 2, 'PATRÍCIA', 1, "
    "'Visita para renegociar prazos.', 'N')",
    // The code counters past the rows above, so rows typed in the window get new codes.
    "INSERT INTO SIS_CODIGOS (TX_TABELA, ID_CODIGO) VALUES ('FSC_CLIENTES', 4)",
    "INSERT INTO SIS_CODIGOS (TX_TABELA, ID_CODIGO) VALUES ('FSC_CLIENTES_CONTATOS', 2)",
    "INSERT INTO SIS_CODIGOS (TX_TABELA, ID_CODIGO) VALUES ('CRM_CLIENTES_HISTORICO', 2)",
    "INSERT INTO SIS_CODIGOS (TX_TABELA, ID_CODIGO) VALUES ('CRM_PERFISCLIENTES', 1)",
};

} // namespace

// Starts an empty system and loads the sample rows. It then builds the data modules the client
// window needs and saves pictures into the folder from the command line: one while browsing, one
// per page in edit mode, and one of a second tab.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString pasta = Vitrine::Pasta(argc, argv);
    SistemaTeste teste;
    teste.iniciarVazio();
    TdtmSistema &sistema = *teste.sistema;
    // Set right after start-up, before the rows are loaded and any data module or the window is
    // created.
    sistema.ModuloAtual = QStringLiteral("RELVANTA");
    // The rows go in through the system's own connection before any data module exists.
    Vitrine::Carregar(sistema.IBODatabase, Carga);
    TdtmRelvanta relvanta(sistema);
    TdtmFiscaloria fiscaloria(sistema);
    // relvanta is linked to fiscaloria before TdtmMerka and the window are built, because both
    // take these modules as arguments.
    relvanta.LigarFinanceiro(fiscaloria);
    TdtmMerka merka(sistema, fiscaloria);
    TcadClientes janela(sistema, fiscaloria, relvanta, merka);
    janela.show();
    // Exits with 1 when the window is never exposed, for example when there is no display.
    if (!QTest::qWaitForWindowExposed(&janela))
        return 1;
    // Moves to client 1, the record with the most fields filled.
    fiscaloria.tblClientes->locate(QStringLiteral("ID_CLIENTE"), 1);
    // Vitrine::Salvar waits 300 ms before grabbing the window into <folder>/<name>.png.
    Vitrine::Salvar(&janela, pasta, QStringLiteral("clientes-00-navegando"));
    // Pressing Edit on the navigator puts every page in edit mode before the pictures below are
    // taken.
    janela.navPrincipal->trigger(DataNavigator::Button::Edit);
    for (int i = 0; i < janela.pcClientes->count(); ++i) {
        janela.pcClientes->setCurrentIndex(i);
        // arg(i + 1, 2, 10, '0') pads to two digits, so page 0 is saved as clientes-01 and page 9
        // as clientes-10.
        Vitrine::Salvar(&janela, pasta, QStringLiteral("clientes-%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    }
    // Looked up by object name. Its tab at index 1 is saved separately, because the page loop
    // above only shows the tab that is current on each page.
    auto *informacoes = janela.findChild<QTabWidget *>(QStringLiteral("pcInformacoes"));
    janela.pcClientes->setCurrentWidget(janela.pagInformacoes);
    informacoes->setCurrentIndex(1);
    Vitrine::Salvar(&janela, pasta, QStringLiteral("clientes-02b-comerciais"));
    // Cancel leaves the edit state without keeping changes, before the program ends or waits.
    fiscaloria.tblClientes->cancel();
    // With VITRINE_ESPERAR set, the event loop keeps the window open until it is closed. Otherwise
    // the program ends right after the pictures with 0.
    if (qEnvironmentVariableIsSet("VITRINE_ESPERAR"))
        return app.exec();
    return 0;
}
