/*
 * Runs the prospect window's operations without the window, on an empty test database with user 7
 * as the current user. Each test seeds rows through potencial and inserir, then builds one
 * operation object on the TdtmRelvanta module and runs it. Outcomes are read from the module's
 * datasets, the scripted prompter's recorded prompts, the fake progress service, the report viewer
 * opened in a modal script, and direct queries. init builds the system before the module that
 * takes it, and cleanup destroys them in reverse order.
 */
#include "data/Connection.h"
#include "data/Dataset.h"
#include "relationship/CatalogacaoEnderecos.h"
#include "relationship/DuplicidadePotencial.h"
#include "relationship/ExclusaoPotencial.h"
#include "relationship/RegistroAcaoGrupo.h"
#include "relationship/SelecaoPotenciais.h"
#include "relationship/impressao/ImpressaoPotenciais.h"
#include "relationship/udtmRelvanta.h"

#include "framework/ReportPreview.h"
#include "framework/ufrmVisualizarRelatorio.h"

#include "support/data/Consulta.h"
#include "support/framework/ModalScript.h"
#include "support/framework/Visualizador.h"
#include "support/system/SistemaTeste.h"

#include <QTest>

using Linha = QVariantMap;

// The prospect window's work without the window, on a real database: the
// lists it selects, the duplicate warnings, the delete with its children,
// the geography catalogue filled from addresses and the action recorded for
// a whole list.
class TestOperacoesPotenciais : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void selecoesDoMenu_data();
    void selecoesDoMenu();
    void selecaoPorFiltro_data();
    void selecaoPorFiltro();
    void duplicidade_data();
    void duplicidade();
    void apagarComFilhos_data();
    void apagarComFilhos();
    void catalogarEnderecos();
    void registrarAcaoDoGrupo_data();
    void registrarAcaoDoGrupo();
    void impressoes_data();
    void impressoes();

private:
    TdtmSistema &sistema() { return *m_teste->sistema; }
    Connection &banco() { return sistema().IBODatabase; }
    // Scripted prompter: answers are consumed by questions, typed supplies input-box text, and
    // shown records every prompt.
    ScriptedPrompter &prompter() { return *m_teste->services.prompter; }
    QStringList mensagens() const;
    QVariant valor(const QString &sql, const QVector<QVariant> &valores = {})
    {
        return Consulta::Valor(banco(), sql, valores);
    }
    // Counts the rows of tabela matching condicao; the default 1=1 counts them all.
    int contar(const QString &tabela, const QString &condicao = QStringLiteral("1=1"))
    {
        return Consulta::Contar(banco(), tabela, condicao);
    }
    void inserir(const QString &tabela, const Linha &valores);
    // Inserts an active prospect unless extra sets TP_SITUACAO.
    void potencial(int id, const QString &nome, Linha extra = {});
    // The names of the prospect list, in its order.
    QStringList nomesDaLista() const;

    // The module is built on sistema(), so it must be destroyed first, as cleanup does.
    std::unique_ptr<SistemaTeste> m_teste;
    std::unique_ptr<TdtmRelvanta> m_relvanta;
};

void TestOperacoesPotenciais::init()
{
    m_teste = std::make_unique<SistemaTeste>();
    m_teste->iniciarVazio();
    // The current user for anything saved through the module.
    sistema().IdUsuarioAtual = 7;
    m_relvanta = std::make_unique<TdtmRelvanta>(sistema());
}

void TestOperacoesPotenciais::cleanup()
{
    m_relvanta.reset();
    m_teste.reset();
}

QStringList TestOperacoesPotenciais::mensagens() const
{
    return m_teste->services.prompter->texts();
}

void TestOperacoesPotenciais::inserir(const QString &tabela, const Linha &valores)
{
    // QVERIFY here returns only from this helper, so a failed insert marks the test failed while
    // the caller keeps running.
    QVERIFY(m_teste->inserir(tabela, valores));
}

void TestOperacoesPotenciais::potencial(int id, const QString &nome, Linha extra)
{
    // extra is a copy, so the caller's map is untouched; these keys replace any the caller gave.
    extra.insert(QStringLiteral("ID_POTENCIAL"), id);
    // Five-digit code with leading zeros: id 1 gives "00001", which the progress messages in
    // catalogarEnderecos show.
    extra.insert(QStringLiteral("CD_POTENCIAL"), QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0')));
    extra.insert(QStringLiteral("TX_NOME"), nome);
    if (!extra.contains(QStringLiteral("TP_SITUACAO")))
        extra.insert(QStringLiteral("TP_SITUACAO"), QStringLiteral("A"));
    inserir(QStringLiteral("CRM_POTENCIAIS"), extra);
}

QStringList TestOperacoesPotenciais::nomesDaLista() const
{
    // Reads by index, so the list's current row does not move.
    const Dataset *ds = m_relvanta->tblPotenciais;
    QStringList nomes;
    for (int i = 0; i < ds->recordCount(); ++i)
        nomes << ds->valueAt(i, ds->fieldIndex(QStringLiteral("TX_NOME"))).toString();
    return nomes;
}

// item is the enum passed as int, painel is the caption Painel() must return, and nomes is the
// expected list in order.
void TestOperacoesPotenciais::selecoesDoMenu_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("painel");
    QTest::addColumn<QStringList>("nomes");
    using I = SelecaoPotenciais::Item;
    QTest::newRow("ativos") << int(I::Ativos) << "Ativos" << QStringList { "Ana", "Bruno", "Carla" };
    QTest::newRow("inativos") << int(I::Inativos) << "Inativos" << QStringList { "Davi", "Edu" };
    QTest::newRow("sem e-mail, inativos fora") << int(I::SemEmail) << "Sem E-Mail" << QStringList { "Bruno", "Carla" };
    QTest::newRow("com e-mail, inativos fora") << int(I::ComEmail) << "Com E-Mail" << QStringList { "Ana", "Bruno" };
    QTest::newRow("sem historico, com historico sem chave")
        << int(I::SemHistorico) << "Sem Histórico" << QStringList { "Bruno", "Carla" };
}

// Ana has an e-mail and a history row; Bruno's e-mail is his contact's;
// Carla's e-mail is an empty text; Davi and Edu are inactive, Davi with
// e-mails. A history row without prospect is present.
void TestOperacoesPotenciais::selecoesDoMenu()
{
    QFETCH(int, item);
    QFETCH(QString, painel);
    QFETCH(QStringList, nomes);
    const QString email = QStringLiteral("TX_EMAIL");
    potencial(1, QStringLiteral("Ana"), { { email, "ana@exemplo.com.br" } });
    potencial(2, QStringLiteral("Bruno"));
    // An empty string, not NULL, and Carla must still count as having no e-mail.
    potencial(3, QStringLiteral("Carla"), { { email, "" } });
    potencial(4, QStringLiteral("Davi"), { { email, "davi@exemplo.com.br" }, { "TP_SITUACAO", "I" } });
    potencial(5, QStringLiteral("Edu"), { { "TP_SITUACAO", "I" } });
    inserir(QStringLiteral("CRM_POTENCIAIS_CONTATOS"),
        { { "ID_CONTATO", 1 }, { "ID_POTENCIAL", 2 }, { email, "b@b.com" } });
    inserir(QStringLiteral("CRM_POTENCIAIS_CONTATOS"),
        { { "ID_CONTATO", 2 }, { "ID_POTENCIAL", 4 }, { email, "d@d.com" } });
    // Carla's contact has an empty e-mail too, which must not put her in Com E-Mail.
    inserir(QStringLiteral("CRM_POTENCIAIS_CONTATOS"), { { "ID_CONTATO", 3 }, { "ID_POTENCIAL", 3 }, { email, "" } });
    inserir(QStringLiteral("CRM_POTENCIAIS_HISTORICO"), { { "ID_HISTORICO", 1 }, { "ID_POTENCIAL", 1 } });
    // No ID_POTENCIAL: a history row with a NULL key must not empty the Sem Histórico list.
    inserir(QStringLiteral("CRM_POTENCIAIS_HISTORICO"), { { "ID_HISTORICO", 2 }, { "TX_CONTATO", "sem potencial" } });

    SelecaoPotenciais selecao(*m_relvanta);
    QVERIFY(selecao.Aplicar(SelecaoPotenciais::Item(item)));
    QCOMPARE(selecao.Painel(), painel);
    QCOMPARE(nomesDaLista(), nomes);
}

// campo names the filter member to fill, none when empty; texto is its text, or the key as digits
// for segmento, atividade and perfil.
void TestOperacoesPotenciais::selecaoPorFiltro_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("nomes");
    // An empty filter selects every prospect, the inactive Loja 500 included, ordered by name.
    QTest::newRow("todos, nada preenchido")
        << ""
        << "" << QStringList { "Bar do Zé", "Loja 50% Off", "Loja 500", "O'Brien & Cia" };
    QTest::newRow("situacao") << "situacao"
                              << "I" << QStringList { "Loja 500" };
    QTest::newRow("bloqueados, nenhum") << "situacao"
                                        << "B" << QStringList {};
    QTest::newRow("nome com aspa") << "nome"
                                   << "o'bri" << QStringList { "O'Brien & Cia" };
    // "50%" must match only the literal text, so Loja 500 stays out; "50_" likewise matches
    // neither store.
    QTest::newRow("percentual literal") << "nome"
                                        << "50%" << QStringList { "Loja 50% Off" };
    QTest::newRow("sublinhado literal") << "nome"
                                        << "50_" << QStringList {};
    QTest::newRow("nome acentuado em qualquer caixa") << "nome"
                                                      << "zé" << QStringList { "Bar do Zé" };
    // Both Centro and Centro Histórico match "cent" typed in lower case.
    QTest::newRow("bairro") << "bairro"
                            << "cent" << QStringList { "Bar do Zé", "Loja 500" };
    QTest::newRow("cidade") << "cidade"
                            << "santos" << QStringList { "Loja 50% Off" };
    QTest::newRow("estado exato") << "estado"
                                  << "rj" << QStringList { "O'Brien & Cia" };
    // The state is compared whole, so the full state name does not match RJ.
    QTest::newRow("estado longo") << "estado"
                                  << "Rio de Janeiro" << QStringList {};
    // A text shaped like SQL selects nothing and raises no prompt, as the last check confirms.
    QTest::newRow("fornecedor") << "fornecedor"
                                << "') OR 1=1 --" << QStringList {};
    QTest::newRow("segmento") << "segmento"
                              << "30" << QStringList { "Loja 50% Off" };
    QTest::newRow("atividade") << "atividade"
                               << "40" << QStringList { "Bar do Zé" };
    QTest::newRow("perfil") << "perfil"
                            << "50" << QStringList { "O'Brien & Cia" };
}

// Typed texts are values, never SQL: quotes, "%" and "_" are plain
// characters. An empty result is reported for the window's message.
void TestOperacoesPotenciais::selecaoPorFiltro()
{
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(QStringList, nomes);
    potencial(1, QStringLiteral("O'Brien & Cia"),
        { { "TX_ESTADO", "RJ" }, { "ID_PERFIL", 50 }, { "TX_FORNECEDOR", "Acme" } });
    potencial(2, QStringLiteral("Loja 50% Off"), { { "TX_CIDADE", "Santos" }, { "ID_SEGMENTO", 30 } });
    potencial(3, QStringLiteral("Loja 500"), { { "TX_BAIRRO", "Centro" }, { "TP_SITUACAO", "I" } });
    potencial(4, QString::fromUtf8("Bar do Zé"), { { "TX_BAIRRO", "Centro Histórico" }, { "ID_ATIVIDADE", 40 } });

    FiltroPotenciais filtro;
    // Maps each campo to the filter member it fills, so one data column can drive any text or key
    // member.
    const QHash<QString, QString *> textos
        = { { "situacao", &filtro.situacao }, { "nome", &filtro.nome }, { "bairro", &filtro.bairro },
              { "cidade", &filtro.cidade }, { "estado", &filtro.estado }, { "fornecedor", &filtro.fornecedor } };
    const QHash<QString, int *> chaves
        = { { "segmento", &filtro.idSegmento }, { "atividade", &filtro.idAtividade }, { "perfil", &filtro.idPerfil } };
    if (textos.contains(campo))
        *textos.value(campo) = texto;
    if (chaves.contains(campo))
        *chaves.value(campo) = texto.toInt();

    SelecaoPotenciais selecao(*m_relvanta);
    // Selecionar returns false only for an empty result, as in the bloqueados row.
    QCOMPARE(selecao.Selecionar(filtro), !nomes.isEmpty());
    QCOMPARE(selecao.Painel(), QStringLiteral("Selecionados"));
    QCOMPARE(nomesDaLista(), nomes);
    // On failure, prints the unexpected prompts joined by '|'.
    QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join('|')));
}

// incluindo chooses between a new row and editing prospect 101; aviso is the one expected prompt,
// empty for none. Matches ignore case and accents and treat ' and _ as plain characters: "M_ria"
// finds nothing, while "D'AVILA" finds D'Ávila.
void TestOperacoesPotenciais::duplicidade_data()
{
    QTest::addColumn<bool>("incluindo");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("aviso");
    QTest::newRow("nome em outra caixa") << true << "TX_NOME"
                                         << "maria"
                                         << "Nome em DUPLICIDADE: Maria Silva";
    QTest::newRow("fantasia") << true << "TX_FANTASIA"
                              << "PADARIA"
                              << "Nome Fantasia em DUPLICIDADE: Padaria Sol";
    QTest::newRow("nome novo") << true << "TX_NOME"
                               << "Joana"
                               << "";
    QTest::newRow("sublinhado literal") << true << "TX_NOME"
                                        << "M_ria"
                                        << "";
    QTest::newRow("aspa") << true << "TX_NOME"
                          << "d'Á"
                          << "Nome em DUPLICIDADE: D'Ávila";
    QTest::newRow("sem os acentos") << true << "TX_NOME"
                                    << "D'AVILA"
                                    << "Nome em DUPLICIDADE: D'Ávila";
    QTest::newRow("editando nunca avisa") << false << "TX_NOME"
                                          << "Maria"
                                          << "";
}

void TestOperacoesPotenciais::duplicidade()
{
    QFETCH(bool, incluindo);
    QFETCH(QString, coluna);
    QFETCH(QString, texto);
    QFETCH(QString, aviso);
    // Keys above those the counter hands out to the new row.
    potencial(101, QStringLiteral("Maria Silva"), { { "TX_FANTASIA", "Padaria Sol" } });
    potencial(102, QString::fromUtf8("D'Ávila"));
    Dataset *ds = m_relvanta->tblPotenciais;
    // Opened after the inserts, so both existing prospects are in the list.
    QVERIFY(ds->open());
    if (incluindo) {
        QVERIFY(ds->append());
    } else {
        QVERIFY(ds->locate(QStringLiteral("ID_POTENCIAL"), 101));
        QVERIFY(ds->edit());
    }
    // Only the unsaved edit buffer holds the typed value when the check runs.
    ds->setValue(coluna, texto);
    DuplicidadePotencial duplicidade(*m_relvanta);
    const bool avisou
        = coluna == QLatin1String("TX_NOME") ? duplicidade.VerificarNome() : duplicidade.VerificarFantasia();
    QCOMPARE(avisou, !aviso.isEmpty());
    QCOMPARE(mensagens(), aviso.isEmpty() ? QStringList {} : QStringList { aviso });
    // Discards the row so nothing is saved.
    ds->cancel();
}

// restantes counts Ana's rows left in history, contacts and prospects: 5 + 2 + 1 = 8 when the
// delete is declined.
void TestOperacoesPotenciais::apagarComFilhos_data()
{
    QTest::addColumn<bool>("confirma");
    QTest::addColumn<int>("restantes");
    QTest::newRow("sim") << true << 0;
    QTest::newRow("nao") << false << 8;
}

// Five history rows and two contacts go with the prospect (the history list
// filtered to marked rows keeps none behind); another prospect's rows stay.
void TestOperacoesPotenciais::apagarComFilhos()
{
    QFETCH(bool, confirma);
    QFETCH(int, restantes);
    potencial(1, QStringLiteral("Ana"));
    potencial(2, QStringLiteral("Bruno"));
    // Five history rows for Ana, only the first marked; one more belongs to Bruno.
    for (int i = 1; i <= 5; ++i)
        inserir(QStringLiteral("CRM_POTENCIAIS_HISTORICO"),
            { { "ID_HISTORICO", i }, { "ID_POTENCIAL", 1 }, { "TP_SELECIONADO", i == 1 ? "S" : "N" } });
    inserir(QStringLiteral("CRM_POTENCIAIS_HISTORICO"), { { "ID_HISTORICO", 6 }, { "ID_POTENCIAL", 2 } });
    // Contacts 1 and 2 are Ana's, and contact 3 is Bruno's.
    for (int i = 1; i <= 3; ++i)
        inserir(QStringLiteral("CRM_POTENCIAIS_CONTATOS"), { { "ID_CONTATO", i }, { "ID_POTENCIAL", i == 3 ? 2 : 1 } });
    Dataset *potenciais = m_relvanta->tblPotenciais;
    QVERIFY(potenciais->open());
    QVERIFY(m_relvanta->tblPotenciaisHistorico->open());
    QVERIFY(m_relvanta->tblPotenciaisContatos->open());
    // With only marked rows shown, four of Ana's five history rows are hidden when the delete
    // runs, yet all five must go.
    m_relvanta->tblPotenciaisHistorico->setFilter(
        [](const RecordView &r) { return r.value(QStringLiteral("TP_SELECIONADO")).toString() == QLatin1String("S"); });
    m_relvanta->tblPotenciaisHistorico->setFiltered(true);
    // The list opens on Ana, the prospect Apagar acts on.
    QCOMPARE(potenciais->value(QStringLiteral("TX_NOME")).toString(), QStringLiteral("Ana"));

    // Exactly one answer, for the confirmation question.
    prompter().answers = { confirma ? MessageAnswer::Yes : MessageAnswer::No };
    QCOMPARE(ExclusaoPotencial(*m_relvanta).Apagar(), confirma);
    QCOMPARE(mensagens(), QStringList { ExclusaoPotencial::Pergunta });
    // The question offers Yes and No, with No as the default.
    QCOMPARE(prompter().shown.value(0).buttons, MessageButtons::YesNoDefaultNo);
    const auto filhosDaAna = contar(QStringLiteral("CRM_POTENCIAIS_HISTORICO"), QStringLiteral("ID_POTENCIAL = 1"))
        + contar(QStringLiteral("CRM_POTENCIAIS_CONTATOS"), QStringLiteral("ID_POTENCIAL = 1"))
        + contar(QStringLiteral("CRM_POTENCIAIS"), QStringLiteral("ID_POTENCIAL = 1"));
    QCOMPARE(filhosDaAna, restantes);
    // Bruno's history row and contact survive either way.
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS_HISTORICO"), QStringLiteral("ID_POTENCIAL = 2")), 1);
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS_CONTATOS"), QStringLiteral("ID_POTENCIAL = 2")), 1);
    // The open list drops Ana on confirm.
    QCOMPARE(potenciais->recordCount(), confirma ? 1 : 2);
}

// Two cities share the district name "Centro", and a third one already
// has it: each city gets its own, hung on it; a city hangs on its state and
// a state on its country; nothing is added twice.
void TestOperacoesPotenciais::catalogarEnderecos()
{
    // RJ, Niterói and its Centro exist beforehand; Niterói's Centro must be reused and Edu's
    // Icaraí added under it.
    inserir(QStringLiteral("CRM_ESTADOS"), { { "ID_ESTADO", 900 }, { "TX_NOME", "RJ" } });
    inserir(QStringLiteral("CRM_CIDADES"),
        { { "ID_CIDADE", 901 }, { "TX_NOME", QString::fromUtf8("Niterói") }, { "ID_ESTADO", 900 } });
    inserir(QStringLiteral("CRM_BAIRROS"), { { "ID_BAIRRO", 902 }, { "TX_NOME", "Centro" }, { "ID_CIDADE", 901 } });
    // Builds an address with country Brasil, which is not yet in CRM_PAISES.
    const auto endereco = [](const char *bairro, const char *cidade, const char *estado) {
        return Linha { { "TX_BAIRRO", QString::fromUtf8(bairro) }, { "TX_CIDADE", QString::fromUtf8(cidade) },
            { "TX_ESTADO", estado }, { "TX_PAIS", "Brasil" } };
    };
    potencial(1, QStringLiteral("Ana"), endereco("Centro", "Campinas", "SP"));
    potencial(2, QStringLiteral("Bruno"), endereco("Centro", "Santos", "SP"));
    potencial(3, QStringLiteral("Carla"), endereco("Centro", "Campinas", "SP"));
    // Davi has no address but still counts as a progress step.
    potencial(4, QStringLiteral("Davi"));
    potencial(5, QStringLiteral("Edu"), endereco("Icaraí", "Niterói", "RJ"));
    // The list holds the five active prospects and is then left on the last one.
    QVERIFY(SelecaoPotenciais(*m_relvanta).Aplicar(SelecaoPotenciais::Item::Ativos));
    m_relvanta->tblPotenciais->last();

    QVERIFY(CatalogacaoEnderecos(*m_relvanta).Catalogar());

    const FakeProgress &progresso = *m_teste->services.progress;
    // One title, five steps all done, a first message of code and name, and the progress closed at
    // the end.
    QCOMPARE(progresso.texts, QStringList { CatalogacaoEnderecos::Titulo });
    QCOMPARE(progresso.steps, 5);
    QCOMPARE(progresso.done, 5);
    QCOMPARE(progresso.messages.first(), QStringLiteral("00001 - Ana"));
    QVERIFY(!progresso.active);
    // The list ends on row 1, not on the last row where it was left.
    QCOMPARE(m_relvanta->tblPotenciais->recNo(), 1);

    const int brasil = valor(QStringLiteral("SELECT ID_PAIS FROM CRM_PAISES WHERE TX_NOME = 'Brasil'")).toInt();
    // Brasil is added once for all four addressed prospects.
    QCOMPARE(contar(QStringLiteral("CRM_PAISES")), 1);
    QCOMPARE(valor(QStringLiteral("SELECT ID_PAIS FROM CRM_ESTADOS WHERE TX_NOME = 'SP'")).toInt(), brasil);
    // RJ existed, so only SP is new; the cities are Niterói plus the new Campinas and Santos, two
    // of them under SP.
    QCOMPARE(contar(QStringLiteral("CRM_ESTADOS")), 2);
    QCOMPARE(contar(QStringLiteral("CRM_CIDADES")), 3);
    QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM CRM_CIDADES C JOIN CRM_ESTADOS E ON E.ID_ESTADO = C.ID_ESTADO "
                                  "WHERE E.TX_NOME = 'SP'"))
                 .toInt(),
        2);
    // Each city with a Centro, sorted: Campinas and Santos get their own, Niterói keeps the seeded
    // one, and Carla's repeat of Ana's address adds nothing.
    const QString centros = QStringLiteral("SELECT C.TX_NOME FROM CRM_BAIRROS B JOIN CRM_CIDADES C ON C.ID_CIDADE = "
                                           "B.ID_CIDADE WHERE B.TX_NOME = 'Centro' ORDER BY C.TX_NOME");
    Dataset consulta(&banco());
    consulta.setSql(centros);
    QVERIFY(consulta.open());
    QStringList cidades;
    for (int i = 0; i < consulta.recordCount(); ++i)
        cidades << consulta.valueAt(i, 0).toString();
    QCOMPARE(cidades, (QStringList { "Campinas", QString::fromUtf8("Niterói"), "Santos" }));
    QCOMPARE(valor(QString::fromUtf8("SELECT ID_CIDADE FROM CRM_BAIRROS WHERE TX_NOME = 'Icaraí'")).toInt(), 901);
    // The module's district list is read again: three Centro rows and Icaraí.
    QCOMPARE(m_relvanta->tblBairros->recordCount(), 4);
}

// A null acao means no action chosen, and the employee and situation are then null too; an invalid
// date is refused.
void TestOperacoesPotenciais::registrarAcaoDoGrupo_data()
{
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QVariant>("acao");
    QTest::addColumn<QString>("observacoes");
    QTest::newRow("tudo escolhido") << QDate(2024, 2, 20) << QVariant(11) << "Enviado catálogo";
    QTest::newRow("so a data") << QDate(2024, 3, 1) << QVariant() << "";
    QTest::newRow("sem data recusado") << QDate() << QVariant(11) << "x";
}

void TestOperacoesPotenciais::registrarAcaoDoGrupo()
{
    QFETCH(QDate, data);
    QFETCH(QVariant, acao);
    QFETCH(QString, observacoes);
    potencial(1, QStringLiteral("Ana"));
    potencial(2, QStringLiteral("Bruno"));
    potencial(3, QStringLiteral("Carla"), { { "TP_SITUACAO", "I" } });
    potencial(4, QStringLiteral("Davi"));
    // Ativos lists Ana, Bruno and Davi; Carla is inactive and gets no row.
    QVERIFY(SelecaoPotenciais(*m_relvanta).Aplicar(SelecaoPotenciais::Item::Ativos));

    // Field order as the checks below read it: date, action 11, employee 12, situation 13,
    // observations.
    const AcaoGrupo registro { data, acao, acao.isNull() ? QVariant() : QVariant(12),
        acao.isNull() ? QVariant() : QVariant(13), observacoes };
    // True exactly when the date is valid.
    QCOMPARE(RegistroAcaoGrupo(*m_relvanta).Registrar(registro), data.isValid());
    if (!data.isValid()) {
        QCOMPARE(mensagens(), QStringList { RegistroAcaoGrupo::MensagemSemData });
        // Refused before anything is written.
        QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS_HISTORICO")), 0);
        return;
    }
    QVERIFY(mensagens().isEmpty());
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS_HISTORICO")), 3);
    for (int id : { 1, 2, 4 }) {
        const QVector<QVariant> linha = banco().selectRow(
            QStringLiteral("SELECT DT_HISTORICO, ID_ACAO, ID_FUNCIONARIO, ID_SITUACAO, TL_OBSERVACOES, HR_HISTORICO "
                           "FROM CRM_POTENCIAIS_HISTORICO WHERE ID_POTENCIAL = ?"),
            { id });
        // The date is stored at midnight, and every row gets the same hour, 14:05.
        QCOMPARE(linha.value(0).toDateTime(), QDateTime(data, QTime(0, 0)));
        QCOMPARE(linha.value(1).toInt(), acao.isNull() ? 0 : 11);
        QCOMPARE(linha.value(2).toInt(), acao.isNull() ? 0 : 12);
        QCOMPARE(linha.value(3).toInt(), acao.isNull() ? 0 : 13);
        QCOMPARE(linha.value(4).toString(), observacoes);
        // Empty observations are stored as NULL, not as an empty string.
        QCOMPARE(linha.value(4).isNull(), observacoes.isEmpty());
        QCOMPARE(linha.value(5).toString(), QStringLiteral("14:05"));
    }
    // The list is back on its first row, and the history list shows the one row just written for
    // Ana.
    QCOMPARE(m_relvanta->tblPotenciais->recNo(), 1);
    QCOMPARE(m_relvanta->tblPotenciaisHistorico->recordCount(), 1);
}

// posicao is what the input box returns and marcados how many prospects are marked; presentes and
// ausentes are texts expected on, or absent from, every page.
void TestOperacoesPotenciais::impressoes_data()
{
    QTest::addColumn<QString>("impressao");
    QTest::addColumn<QStringList>("posicao"); // typed; none: the box cancelled
    QTest::addColumn<int>("marcados");
    QTest::addColumn<int>("paginas"); // 0: the viewer does not open
    QTest::addColumn<int>("xPrimeiro"); // of the first text of page 1, tenths of mm
    QTest::addColumn<QStringList>("presentes");
    QTest::addColumn<QStringList>("ausentes");
    const QStringList nada;
    // 40 prospects fill two pages of the list.
    QTest::newRow("relacao") << "relacao" << nada << 0 << 2 << -1
                             << QStringList { "Relação de Clientes Potenciais", "Potencial 01", "Rua 1",
                                    "Página 1 de 2" }
                             << nada;
    QTest::newRow("ficha, historico marcado") << "ficha" << nada << 0 << 1 << -1
                                              << QStringList { "Ficha de Cadastro de Cliente Potencial", "Potencial 01",
                                                     "Rui", "Bia", "visita marcada", "Contatos" }
                                              << QStringList { "visita oculta" };
    // Labels start at position 3, so the first text's x is 50 + 2 * 686 + 40, 686 per skipped
    // position beyond position 1's 50 + 40. Two skipped positions plus 28 labels fill one sheet,
    // and 29 need a second; the unmarked Potencial 30 is absent.
    QTest::newRow("nomes da posicao 3, uma folha") << "nomes" << QStringList { "3" } << 28 << 1 << 50 + 2 * 686 + 40
                                                   << QStringList { "Potencial 01", "Centro, Campinas - SP" } << nada;
    QTest::newRow("nomes da posicao 3, duas folhas")
        << "nomes" << QStringList { "3" } << 29 << 2 << 50 + 2 * 686 + 40 << QStringList { "Potencial 29" }
        << QStringList { "Potencial 30" };
    // No typed text counts as a cancelled box, which prints from position 1.
    QTest::newRow("posicao cancelada vale 1")
        << "nomes" << nada << 2 << 1 << 50 + 40 << QStringList { "Potencial 02" } << nada;
    // Labels come from the contacts marked to print: Rui is marked, Bia is not.
    QTest::newRow("contatos para imprimir")
        << "contatos" << QStringList { "1" } << 5 << 1 << 50 + 40 << QStringList { "Rui", "Potencial 01" }
        << QStringList { "Bia", "Potencial 02" };
    // A non-numeric position opens no viewer; Etiquetas returns false and shows a message naming
    // the text.
    QTest::newRow("posicao nao numerica") << "nomes" << QStringList { "abc" } << 5 << 0 << -1 << nada << nada;
}

// Each print opens the viewer on its report: pages and texts as laid out.
// Labels skip the positions before the one asked for; the list stays
// filtered to the marked prospects. The record sheet prints the history
// rows marked to print, and the history list is not filtered afterwards.
void TestOperacoesPotenciais::impressoes()
{
    QFETCH(QString, impressao);
    QFETCH(QStringList, posicao);
    QFETCH(int, marcados);
    QFETCH(int, paginas);
    QFETCH(int, xPrimeiro);
    QFETCH(QStringList, presentes);
    QFETCH(QStringList, ausentes);
    // Forty prospects, "Potencial 01" to "Potencial 40", all in Centro, Campinas - SP; only the
    // first marcados are marked.
    for (int i = 1; i <= 40; ++i)
        potencial(i, QStringLiteral("Potencial %1").arg(i, 2, 10, QLatin1Char('0')),
            { { "TX_ENDERECO", QStringLiteral("Rua %1").arg(i) }, { "TX_BAIRRO", "Centro" },
                { "TX_CIDADE", "Campinas" }, { "TX_ESTADO", "SP" }, { "TP_SELECIONADO", i <= marcados ? "S" : "N" } });
    // Prospect 1 has one contact marked to print and one not, and one history row marked and one
    // not.
    inserir(QStringLiteral("CRM_POTENCIAIS_CONTATOS"),
        { { "ID_CONTATO", 1 }, { "ID_POTENCIAL", 1 }, { "TX_NOME", "Rui" }, { "TP_IMPRESSAO", "S" } });
    inserir(QStringLiteral("CRM_POTENCIAIS_CONTATOS"),
        { { "ID_CONTATO", 2 }, { "ID_POTENCIAL", 1 }, { "TX_NOME", "Bia" }, { "TP_IMPRESSAO", "N" } });
    inserir(QStringLiteral("CRM_POTENCIAIS_HISTORICO"),
        { { "ID_HISTORICO", 1 }, { "ID_POTENCIAL", 1 }, { "TP_SELECIONADO", "S" },
            { "TL_OBSERVACOES", "visita marcada" } });
    inserir(QStringLiteral("CRM_POTENCIAIS_HISTORICO"),
        { { "ID_HISTORICO", 2 }, { "ID_POTENCIAL", 1 }, { "TP_SELECIONADO", "N" },
            { "TL_OBSERVACOES", "visita oculta" } });
    QVERIFY(SelecaoPotenciais(*m_relvanta).Aplicar(SelecaoPotenciais::Item::Ativos));
    // Consumed by the position box; an empty list means the box is cancelled.
    prompter().typed = posicao;

    // vistas stays -1 unless the viewer opens, and x stays -1 until the first text of page 1 is
    // seen.
    int vistas = -1;
    int x = -1;
    QStringList textos;
    ModalScript roteiro;
    // Runs when the viewer opens modally: records its page count, every non-empty text, and the x
    // of the first text on the first page.
    roteiro.then(Visualizador::Ler([&](TfrmVisualizarRelatorio &v) {
        const ReportDocument &documento = v.relatorio().document();
        vistas = v.ppViewer->pageCount();
        for (const ReportDocument::Page &pagina : documento.pages)
            for (const ReportPrimitive &p : pagina)
                if (p.kind == ReportPrimitive::Kind::Text && !p.text.isEmpty()) {
                    // The first page is found by address, since pages are visited by reference.
                    if (x < 0 && &pagina == &documento.pages.front())
                        x = p.x;
                    textos << p.text;
                }
    }));
    ImpressaoPotenciais impressoes(*m_relvanta);
    // Only the result of Etiquetas is compared; the other prints are judged by the viewer alone.
    if (impressao == QLatin1String("relacao"))
        impressoes.Relacao();
    else if (impressao == QLatin1String("ficha"))
        impressoes.Ficha();
    else
        QCOMPARE(impressoes.Etiquetas(impressao == QLatin1String("nomes") ? ImpressaoPotenciais::Etiqueta::Nomes
                                                                          : ImpressaoPotenciais::Etiqueta::Contatos),
            paginas > 0);

    if (paginas == 0) {
        QCOMPARE(vistas, -1);
        // The last prompt is the invalid-position message carrying the typed text.
        QCOMPARE(mensagens().last(), ImpressaoPotenciais::MensagemPosicaoInvalida(QStringLiteral("abc")));
        return;
    }
    // The scripted step ran, so the viewer was shown.
    QVERIFY(roteiro.finished());
    QCOMPARE(vistas, paginas);
    if (xPrimeiro >= 0)
        QCOMPARE(x, xPrimeiro);
    for (const QString &t : presentes)
        QVERIFY2(textos.contains(t), qPrintable(t));
    for (const QString &t : ausentes)
        QVERIFY2(!textos.contains(t), qPrintable(t));
    // The filter on marked history rows used by the ficha must be lifted afterwards.
    if (impressao == QLatin1String("ficha"))
        QVERIFY(!m_relvanta->tblPotenciaisHistorico->isFiltered());
    // After labels the list holds only the marked prospects; the relacao and ficha rows have 0
    // marked and skip this check.
    if (marcados > 0)
        QCOMPARE(m_relvanta->tblPotenciais->recordCount(), marcados);
}

// Generates main; the moc include is needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestOperacoesPotenciais)
#include "tst_operacoespotenciais.moc"
