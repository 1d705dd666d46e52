// Shows the prospect window over a few realistic prospects and saves a
// picture of every page, and the record sheet of the first prospect as a
// PDF: vitrine_potenciais <folder>. Run it under a display (Xvfb and a
// window manager, see the README); the database is a temporary one.
#include "data/Connection.h"
#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "framework/dataaware/DataNavigator.h"
#include "framework/ufrmVisualizarRelatorio.h"
#include "janelas/potenciais/ucadPotenciais.h"
#include "relationship/impressao/ImpressaoPotenciais.h"
#include "relationship/udtmRelvanta.h"

#include "support/framework/ModalScript.h"
#include "support/framework/Visualizador.h"
#include "support/system/SistemaTeste.h"
#include "tools/Vitrine.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTest>

namespace {

// Seed rows for the temporary database. Each lookup table gets its row before the prospect rows
// that refer to ID 1. Prospect 1 fills almost every column and owns both contacts and both history
// entries. Prospect 2 is a 'F' type with CPF and CI instead of CNPJ. Prospects 3 and 4 carry only
// a few columns. The company row uses UPDATE OR INSERT ... MATCHING, so it succeeds whether or not
// ID_EMPRESA 1 already exists.
const char *const Carga[] = {
    "INSERT INTO CRM_PERFISPOTENCIAIS (ID_PERFIL, TX_DESCRICAO, TP_SITUACAO) VALUES (1, 'GRANDE VAREJO', 'A')",
    "INSERT INTO CRM_ORIGENS (ID_ORIGEM, TX_DESCRICAO) VALUES (1, 'FEIRA SUPERMERCADOS 2024')",
    "INSERT INTO CRM_SEGMENTOS (ID_SEGMENTO, TX_DESCRICAO) VALUES (1, 'ALIMENTAÇÃO')",
    "INSERT INTO CRM_ATIVIDADES (ID_ATIVIDADE, TX_DESCRICAO) VALUES (1, 'COMÉRCIO VAREJISTA')",
    "INSERT INTO CRM_ACOES (ID_ACAO, TX_DESCRICAO) VALUES (1, 'LIGAÇÃO')",
    "INSERT INTO CRM_ACOES (ID_ACAO, TX_DESCRICAO) VALUES (2, 'VISITA')",
    "INSERT INTO CRM_SITUACOES (ID_SITUACAO, TX_DESCRICAO, TP_SITUACAO) VALUES (1, 'EM NEGOCIAÇÃO', 'A')",
    "INSERT INTO CRM_PAISES (ID_PAIS, TX_NOME) VALUES (1, 'BRASIL')",
    "UPDATE OR INSERT INTO SIS_EMPRESA (ID_EMPRESA, TX_NOME) VALUES (1, 'DISTRIBUIDORA MODELO LTDA') "
    "MATCHING (ID_EMPRESA)",
    "INSERT INTO CRM_POTENCIAIS (ID_POTENCIAL, CD_POTENCIAL, TX_NOME, TX_FANTASIA, TP_SITUACAO, TP_POTENCIAL, "
    "TX_ENDERECO, TX_BAIRRO, TX_CIDADE, TX_ESTADO, TX_PAIS, TX_CEP, TX_CONTATO, TX_TELEFONE, TX_CELULAR, TX_FAX, "
    "TX_EMAIL, TX_WEBSITE, TX_CNPJ, TX_IE, TX_IM, ID_PERFIL, ID_ORIGEM, ID_SEGMENTO, ID_ATIVIDADE, TX_ATIVIDADES, "
    "TX_FORNECEDOR, TL_OBSERVACOES, DT_CADASTRO, TP_SELECIONADO) VALUES (1, '00001', "
    "'SUPERMERCADO BOA COLHEITA LTDA', 'BOA COLHEITA', 'A', 'J', 'AV. SETE DE SETEMBRO, 1540', 'CENTRO', "
    "'CURITIBA', 'PR', 'BRASIL', '80060-070', 'ANTÔNIO ALVES', '(41) 3322-4455', '(41) 99876-1234', "
    "'(41) 3322-4400', 'compras@boacolheita.com.br', 'www.boacolheita.com.br', '11.222.333/0001-81', "
    "'9012345678', '120045', 1, 1, 1, 1, 'Supermercado de bairro, duas lojas', 'ATACADÃO PARANÁ', "
    "'Pediu proposta para a linha de congelados.', '2024-01-10', 'S')",
    "INSERT INTO CRM_POTENCIAIS (ID_POTENCIAL, CD_POTENCIAL, TX_NOME, TX_FANTASIA, TP_SITUACAO, TP_POTENCIAL, "
    "TX_ENDERECO, TX_BAIRRO, TX_CIDADE, TX_ESTADO, TX_CEP, TX_TELEFONE, TX_EMAIL, TX_CPF, TX_CI) VALUES (2, "
    "'00002', 'ANA PAULA FERREIRA', NULL, 'A', 'F', 'RUA XV DE NOVEMBRO, 210', 'CENTRO', 'CURITIBA', 'PR', "
    "'80020-310', '(41) 3232-1010', 'ana.ferreira@email.com.br', '529.982.247-25', '12.345.678-9')",
    "INSERT INTO CRM_POTENCIAIS (ID_POTENCIAL, CD_POTENCIAL, TX_NOME, TX_FANTASIA, TP_SITUACAO, TP_POTENCIAL, "
    "TX_BAIRRO, TX_CIDADE, TX_ESTADO) VALUES (3, '00003', 'DISTRIBUIDORA LITORAL S/A', 'LITORAL', 'A', 'J', "
    "'COSTEIRA', 'PARANAGUÁ', 'PR')",
    "INSERT INTO CRM_POTENCIAIS (ID_POTENCIAL, CD_POTENCIAL, TX_NOME, TX_FANTASIA, TP_SITUACAO, TP_POTENCIAL, "
    "TX_BAIRRO, TX_CIDADE, TX_ESTADO, TP_SELECIONADO) VALUES (4, '00004', 'MERCEARIA SÃO JORGE', 'SÃO JORGE', "
    "'A', 'J', 'AMÉRICA', 'JOINVILLE', 'SC', 'S')",
    "INSERT INTO CRM_POTENCIAIS_CONTATOS (ID_CONTATO, ID_POTENCIAL, TX_NOME, TX_SETOR, TX_COMERCIAL, TX_CELULAR, "
    "TX_EMAIL, DT_NASCIMENTO, TP_IMPRESSAO, TP_PRINCIPAL) VALUES (1, 1, 'ANTÔNIO ALVES', 'COMPRAS', "
    "'(41) 3322-4456', '(41) 99911-2233', 'antonio@boacolheita.com.br', '1975-08-14', 'S', 'S')",
    "INSERT INTO CRM_POTENCIAIS_CONTATOS (ID_CONTATO, ID_POTENCIAL, TX_NOME, TX_SETOR, TX_COMERCIAL, TX_EMAIL, "
    "TP_IMPRESSAO, TP_PRINCIPAL) VALUES (2, 1, 'PATRÍCIA LIMA', 'FINANCEIRO', '(41) 3322-4457', "
    "'financeiro@boacolheita.com.br', 'N', 'N')",
    "INSERT INTO CRM_POTENCIAIS_HISTORICO (ID_HISTORICO, ID_POTENCIAL, DT_HISTORICO, HR_HISTORICO, ID_ACAO, "
    "TX_CONTATO, ID_SITUACAO, TL_OBSERVACOES, TP_SELECIONADO) VALUES (1, 1, '2024-01-15', '09:30', 1, 'ANTÔNIO', 1, "
    "'Apresentada a tabela de preços.', 'S')",
    "INSERT INTO CRM_POTENCIAIS_HISTORICO (ID_HISTORICO, ID_POTENCIAL, DT_HISTORICO, HR_HISTORICO, ID_ACAO, "
    "TX_CONTATO, ID_SITUACAO, TL_OBSERVACOES, TP_SELECIONADO) VALUES (2, 1, '2024-01-29', '14:10', 2, 'PATRÍCIA', 1, "
    "'Visita à loja do centro; pediu amostras.', 'S')",
};

} // namespace

// Takes the output folder from the command line, builds the system over the seeded database and
// opens the prospect window. It saves one picture while browsing and one per tab in edit mode,
// then exports the first prospect's record sheet as a PDF.
int main(int argc, char **argv)
{
    // The application object is created before any widget and gets argc by reference, as Qt
    // requires.
    QApplication app(argc, argv);
    const QString pasta = Vitrine::Pasta(argc, argv);
    SistemaTeste teste;
    // The system starts over an empty database, which Carga then fills.
    teste.iniciarVazio();
    TdtmSistema &sistema = *teste.sistema;
    // The module name is set before the data modules and the window are built from this system.
    sistema.ModuloAtual = QStringLiteral("RELVANTA");
    Vitrine::Carregar(sistema.IBODatabase, Carga);
    TdtmRelvanta relvanta(sistema);
    TdtmFiscaloria fiscaloria(sistema);
    // The finance module is linked before the window is built, because the window receives both
    // modules.
    relvanta.LigarFinanceiro(fiscaloria);
    TcadPotenciais janela(sistema, relvanta, fiscaloria);
    janela.show();
    // If the window is never exposed, for example when no display is available, the program exits
    // with 1 rather than saving blank pictures.
    if (!QTest::qWaitForWindowExposed(&janela))
        return 1;
    // Prospect 1 is selected because it is the one with every field, contact and history entry
    // filled.
    relvanta.tblPotenciais->locate(QStringLiteral("ID_POTENCIAL"), 1);
    Vitrine::Salvar(&janela, pasta, QStringLiteral("potenciais-00-navegando"));
    // Edit mode is switched on before the tab loop, so every page is pictured in its editing
    // state.
    janela.navPrincipal->trigger(DataNavigator::Button::Edit);
    for (int i = 0; i < janela.pcClientes->count(); ++i) {
        janela.pcClientes->setCurrentIndex(i);
        // The index is padded to two digits, so i = 0 gives potenciais-01 and i = 9 gives
        // potenciais-10.
        Vitrine::Salvar(&janela, pasta, QStringLiteral("potenciais-%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    }
    // The edit is cancelled, so nothing from the session is written back, and the window returns
    // to its first tab before the report is printed.
    relvanta.tblPotenciais->cancel();
    janela.pcClientes->setCurrentIndex(0);

    // The record sheet, saved as a PDF by the viewer's own export.
    const QString pdf = QDir(pasta).filePath(QStringLiteral("potenciais-ficha.pdf"));
    // The step that reads the viewer is queued before Ficha opens it. The lambda captures pdf by
    // reference, and pdf lives until main returns.
    ModalScript roteiro;
    roteiro.then(Visualizador::Ler([&pdf](TfrmVisualizarRelatorio &v) { v.relatorio().exportPdf(pdf); }));
    ImpressaoPotenciais(relvanta).Ficha(&janela);
    // With VITRINE_ESPERAR set, the event loop keeps the window open for inspection. Otherwise the
    // program exits at once with 0.
    if (qEnvironmentVariableIsSet("VITRINE_ESPERAR"))
        return app.exec();
    return 0;
}
