/*
 * Tests the list registries in two ways. First, the descriptor table that Registros exposes:
 * titles, edited dataset, datasets opened, columns, and whether the window takes the base step.
 * Second, the generic TcadRegistro window driven over real tables. Descriptor tests need no
 * database, so init skips setup for them. The others copy an empty database, start the system, and
 * create two plain QObjects named dtmRelvanta and dtmTalvo that hold datasets built with
 * NovoDataset and AplicarRegras. The window tests locate the edited dataset by module and dataset
 * name, drive it through the navigator, and check the database with SQL counts.
 */
#include "registries/Registros.h"
#include "registries/ucadFuncoes.h"
#include "registries/ucadRegistro.h"

#include "data/Dataset.h"
#include "framework/dataaware/DataGrid.h"
#include "framework/dataaware/DataNavigator.h"
#include "framework/dataaware/DatasetTableModel.h"
#include "system/RegrasRegistro.h"

#include "support/SistemaTeste.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

// The list registries: their descriptors as the program defines them, and
// the generic window over real tables.
class TestRegistros : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void descritores_data();
    void descritores();
    void todosOsDatasetsTemNome();
    void init();
    void cleanup();
    void janela_data();
    void janela();
    void passoBase();
    void funcoesCancelar();

private:
    // Creates the dataset inside the given module, defaulting to dtmRelvanta, and applies the key
    // and counter rules. It is returned so callers can wire lookups between datasets.
    Dataset *tabela(const QString &nome, const QString &sql, const QString &chave, const QString &contador,
                    QObject *modulo = nullptr)
    {
        auto *ds = s->NovoDataset(modulo ? modulo : m_modulo.get(), nome, sql);
        AplicarRegras(*s, *ds, {chave, contador});
        return ds;
    }
    std::unique_ptr<SistemaTeste> m_teste;
    TdtmSistema *s = nullptr;
    // The object names matter: descriptors name datasets as module.dataset, such as
    // dtmRelvanta.tblSegmentos, and those names are resolved against these objects.
    std::unique_ptr<QObject> m_modulo;
    std::unique_ptr<QObject> m_talvo;
};

// Renders each column as title, field and width. For example, the Segmentos column becomes
// "Descrição" (TX_DESCRICAO, 97). The first arg fills %1 and %2, and the second fills %3.
static QString colunas(const DescritorRegistro &d)
{
    QStringList partes;
    for (const ColunaRegistro &c : d.colunas)
        partes << QStringLiteral("\"%1\" (%2, %3)").arg(c.titulo, c.campo).arg(c.largura);
    return partes.join(QStringLiteral(", "));
}

void TestRegistros::descritores_data()
{
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("editado");
    QTest::addColumn<QString>("abertos");
    QTest::addColumn<QString>("colunas");
    QTest::addColumn<bool>("passoBase");
    const QString descricao97 = QStringLiteral("\"Descrição\" (TX_DESCRICAO, 97)");
    const QString perfis = QStringLiteral("\"Descrição\" (TX_DESCRICAO, 75), \"Código\" (CD_PERFIL, 10), "
                                          "\"Situação\" (TP_SITUACAO, 11)");
    // Shared by Regiões and the location registries, which append their own datasets in the
    // expected open order.
    const QString base = QStringLiteral("dtmSistema.tblUsuarios dtmSistema.tblRelatorios dtmRelvanta.tblRegioes");
    // The row name is the class name, which is also the classe column that descritores looks up.
    // The other columns are checked by name with QTEST.
    auto linha = [](const char *t, const char *c, const char *e, const QString &a, const QString &col, bool b) {
        QTest::newRow(c) << QString::fromUtf8(t) << QString::fromUtf8(c) << QString::fromUtf8(e) << a << col << b;
    };
    linha("Perfis de Clientes", "TcadPerfisClientes", "dtmRelvanta.tblPerfisClientes",
          "dtmRelvanta.tblPerfisClientes dtmSistema.tblUsuarios", perfis, true);
    linha("Perfis de Potenciais", "TcadPerfisPotenciais", "dtmRelvanta.tblPerfisPotenciais",
          "dtmRelvanta.tblPerfisPotenciais dtmSistema.tblUsuarios", perfis, false);
    linha("Atividades", "TcadAtividades", "dtmRelvanta.tblAtividades",
          "dtmSistema.tblUsuarios dtmRelvanta.tblAtividades", descricao97, true);
    linha("Segmentos", "TcadSegmentos", "dtmRelvanta.tblSegmentos", "dtmSistema.tblUsuarios dtmRelvanta.tblSegmentos",
          descricao97, true);
    linha("Origens", "TcadOrigens", "dtmRelvanta.tblOrigens", "dtmSistema.tblUsuarios dtmRelvanta.tblOrigens",
          descricao97, false);
    linha("Ações", "TcadAcoes", "dtmRelvanta.tblAcoes", "dtmSistema.tblUsuarios dtmRelvanta.tblAcoes", descricao97,
          false);
    linha("Situações", "TcadSituacoes", "dtmRelvanta.tblSituacoes", "dtmSistema.tblUsuarios dtmRelvanta.tblSituacoes",
          QStringLiteral("\"Descrição\" (TX_DESCRICAO, 80), \"Padrão\" (TP_PADRAO, 1), \"Situação\" (TP_SITUACAO, 1)"),
          true);
    linha("Funções", "TcadFuncoes", "dtmTalvo.tblFuncoes", "dtmSistema.tblUsuarios dtmTalvo.tblFuncoes",
          QStringLiteral("\"Descrição\" (TX_DESCRICAO, 58), \"Valor do Salário\" (VL_SALARIO, 13), "
                         "\"Periculosidade(%)\" (PR_PERICULOSIDADE, 10), \"CBO\" (TX_CBO, 10)"),
          true);
    linha("Atendentes", "TcadAtendentes", "dtmRelvanta.tblAtendentes",
          "dtmSistema.tblUsuarios dtmRelvanta.tblConfiguracao dtmRelvanta.tblAtendentes",
          QStringLiteral("\"Nome\" (TX_NOME, 97)"), false);
    linha("Regiões", "TcadRegioes", "dtmRelvanta.tblRegioes", base, QStringLiteral("\"Nome\" (TX_NOME, 97)"), false);
    const QString regiao = QStringLiteral(", \"Região\" (TX_REGIAO, 46)");
    linha("Países", "TcadPaises", "dtmRelvanta.tblPaises", base + " dtmRelvanta.tblPaises",
          QStringLiteral("\"País\" (TX_NOME, 50)") + regiao, false);
    linha("Estados", "TcadEstados", "dtmRelvanta.tblEstados", base + " dtmRelvanta.tblEstados",
          QStringLiteral("\"Estado\" (TX_NOME, 50)") + regiao, false);
    linha("Cidades", "TcadCidades", "dtmRelvanta.tblCidades", base + " dtmRelvanta.tblEstados dtmRelvanta.tblCidades",
          QStringLiteral("\"Cidade\" (TX_NOME, 50)") + regiao, false);
    linha("Bairros", "TcadBairros", "dtmRelvanta.tblBairros",
          base + " dtmRelvanta.tblEstados dtmRelvanta.tblCidades dtmRelvanta.tblBairros",
          QStringLiteral("\"Bairro\" (TX_NOME, 50)") + regiao, false);
}

void TestRegistros::descritores()
{
    QFETCH(QString, classe);
    const DescritorRegistro *d = Registros::Descritor(classe);
    QVERIFY(d);
    QTEST(d->titulo, "titulo");
    // The edited dataset is compared as "modulo.dataset".
    QTEST(QString(d->editado.modulo + "." + d->editado.dataset), "editado");
    QStringList abertos;
    for (const NomeDataset &n : d->abertos)
        abertos << QString(n.modulo + "." + n.dataset);
    // Joined with spaces, so the order in which datasets are opened is part of what is checked.
    QTEST(abertos.join(' '), "abertos");
    QTEST(colunas(*d), "colunas");
    QTEST(d->passoBase, "passoBase");
    // The component name is the class name without its first letter, so TcadSegmentos gives
    // cadSegmentos.
    QCOMPARE(d->componente(), classe.mid(1));
    QVERIFY(d->abertos.contains(d->editado));
}

void TestRegistros::todosOsDatasetsTemNome()
{
    // 14 matches the rows in descritores_data, so a new registry needs a row there too.
    QCOMPARE(Registros::Todos().size(), 14);
    for (const DescritorRegistro &d : Registros::Todos()) {
        for (const ColunaRegistro &c : d.colunas) {
            QVERIFY(!c.titulo.isEmpty() && !c.campo.isEmpty() && c.largura > 0);
            // A lookup column needs its lookup dataset among the opened ones and a key field; a
            // list column has exactly two items.
            if (c.editor == ColunaRegistro::Editor::Consulta)
                QVERIFY(d.abertos.contains(c.consulta) && !c.campoChave.isEmpty());
            if (c.editor == ColunaRegistro::Editor::Lista)
                QCOMPARE(c.itens.size(), 2);
        }
    }
}

void TestRegistros::init()
{
    // Descriptor-only tests return before any database exists, and cleanup then resets empty
    // pointers.
    if (QByteArray(QTest::currentTestFunction()).startsWith("descritores")
        || QByteArray(QTest::currentTestFunction()) == "todosOsDatasetsTemNome")
        return;
    m_teste = std::make_unique<SistemaTeste>();
    // The ini file and the empty database copy must be in place before iniciar starts the system.
    m_teste->escreverIni();
    m_teste->copiarBancoVazio();
    s = m_teste->iniciar();
    m_modulo = std::make_unique<QObject>();
    m_modulo->setObjectName(QStringLiteral("dtmRelvanta"));
    tabela("tblSegmentos", "SELECT * FROM CRM_SEGMENTOS ORDER BY TX_DESCRICAO", "ID_SEGMENTO", "CRM_SEGMENTOS");
    tabela("tblPerfisClientes", "SELECT * FROM CRM_PERFISCLIENTES ORDER BY TX_DESCRICAO", "ID_PERFIL",
           "CRM_PERFISCLIENTES");
    Dataset *regioes = tabela("tblRegioes", "SELECT * FROM CRM_REGIOES ORDER BY TX_NOME", "ID_REGIAO", "CRM_REGIOES");
    Dataset *paises = tabela("tblPaises", "SELECT * FROM CRM_PAISES ORDER BY TX_NOME", "ID_PAIS", "CRM_PAISES");
    // TX_REGIAO shows the TX_NOME of the region whose ID_REGIAO matches the country's. It feeds
    // the Região column of Países.
    paises->addLookupField("TX_REGIAO", "ID_REGIAO", regioes, "ID_REGIAO", "TX_NOME");
    // Region 7 exists so that the Países row, which sets ID_REGIAO to 7, points at a real region.
    s->IBODatabase.execute("INSERT INTO CRM_REGIOES (ID_REGIAO, TX_NOME) VALUES (7, 'Sul')");
    m_talvo = std::make_unique<QObject>();
    m_talvo->setObjectName(QStringLiteral("dtmTalvo"));
    // Funções belongs to dtmTalvo, the module that its descriptor names.
    tabela("tblFuncoes", "SELECT * FROM TLV_FUNCOES", "ID_FUNCAO", "TLV_FUNCOES", m_talvo.get());
}

void TestRegistros::cleanup()
{
    // The modules' datasets go before the system that created them.
    m_modulo.reset();
    m_talvo.reset();
    m_teste.reset();
}

void TestRegistros::janela_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("tabela");
    QTest::newRow("Segmentos") << "TcadSegmentos" << "TX_DESCRICAO" << QVariant("Varejo") << "CRM_SEGMENTOS";
    QTest::newRow("Perfis de Clientes") << "TcadPerfisClientes" << "TP_SITUACAO" << QVariant("I")
                                        << "CRM_PERFISCLIENTES";
    // An integer value, because Países edits the foreign key rather than the displayed name.
    QTest::newRow("Países") << "TcadPaises" << "ID_REGIAO" << QVariant(7) << "CRM_PAISES";
    QTest::newRow("Funções") << "TcadFuncoes" << "TX_DESCRICAO" << QVariant("Vendedor") << "TLV_FUNCOES";
}

void TestRegistros::janela()
{
    QFETCH(QString, classe);
    QFETCH(QString, campo);
    QFETCH(QVariant, valor);
    QFETCH(QString, tabela);
    const DescritorRegistro &d = *Registros::Descritor(classe);
    // Queues a Yes answer for the fake prompter so that a confirmation asked during the run does
    // not stop the test.
    m_teste->services.prompter->answers = {MessageAnswer::Yes};
    std::unique_ptr<TcadRegistro> janela(
        TcadRegistro::Criar(d, {s, m_modulo.get(), m_talvo.get()}));
    QCOMPARE(janela->windowTitle(), d.titulo);
    QCOMPARE(janela->objectName(), d.componente());
    // Every descriptor in janela_data opens dtmSistema.tblUsuarios, so creating the window must
    // leave it active.
    QVERIFY(s->tblUsuarios->isActive());
    Dataset *ds = TcadRegistro::Localizar({m_modulo.get(), m_talvo.get()}, d.editado);
    QVERIFY(ds && ds->isActive());
    auto *modelo = janela->grdLista->tableModel();
    QCOMPARE(modelo->columnCount(), d.colunas.size());
    for (int i = 0; i < d.colunas.size(); ++i) {
        QCOMPARE(modelo->headerData(i, Qt::Horizontal).toString(), d.colunas[i].titulo);
        // Widths are in characters: a width of 97 must give at least 97 times the pixel width of
        // '0' in the grid's font.
        QVERIFY(janela->grdLista->columnWidth(i) >= d.colunas[i].largura * janela->grdLista->fontMetrics().horizontalAdvance('0'));
    }
    janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(janela.get()));

    auto clicar = [&](DataNavigator::Button b) { QTest::mouseClick(janela->navPrincipal->button(b), Qt::LeftButton); };
    clicar(DataNavigator::Button::Insert);
    QVERIFY(ds->isEditing());
    QVERIFY(ds->setValue(campo, valor));
    clicar(DataNavigator::Button::Post);
    QVERIFY(!ds->isEditing());
    // Counted in the database, not the dataset, to prove that Post reached the table.
    const QString contar = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(tabela, campo);
    QCOMPARE(s->IBODatabase.selectRow(contar, {valor}).value(0).toInt(), 1);
    QCOMPARE(janela->pnlRegistros->text(), QStringLiteral("Registros: 1"));

    clicar(DataNavigator::Button::Edit);
    QVERIFY(ds->isEditing());
    clicar(DataNavigator::Button::Post);
    // Post closes the edit before Delete, which must empty both the dataset and the table.
    clicar(DataNavigator::Button::Delete);
    QCOMPARE(ds->recordCount(), 0);
    QCOMPARE(s->IBODatabase.selectRow(contar, {valor}).value(0).toInt(), 0);
    janela->close();
}

void TestRegistros::passoBase()
{
    // TcadSegmentos has passoBase and TcadPaises does not. So FormularioAtual should become
    // cadSegmentos in the first case and stay "antes" in the second.
    for (const char *classe : {"TcadSegmentos", "TcadPaises"}) {
        s->FormularioAtual = QStringLiteral("antes");
        const DescritorRegistro &d = *Registros::Descritor(QString::fromLatin1(classe));
        std::unique_ptr<TcadRegistro> janela(TcadRegistro::Criar(d, {s, m_modulo.get()}));
        QCOMPARE(s->FormularioAtual, d.passoBase ? d.componente() : QStringLiteral("antes"));
    }
}

void TestRegistros::funcoesCancelar()
{
    const DescritorRegistro &d = *Registros::Descritor(QStringLiteral("TcadFuncoes"));
    // Funções is created as its own subclass, which adds the cancel confirmation.
    std::unique_ptr<TcadRegistro> janela(TcadRegistro::Criar(d, {s, m_talvo.get()}));
    QVERIFY(qobject_cast<TcadFuncoes *>(janela.get()));
    Dataset *ds = TcadRegistro::Localizar({m_talvo.get()}, d.editado);
    janela->show();
    QVERIFY(ds->append());
    ds->setValue("TX_DESCRICAO", "Caixa");
    // The first click is answered Cancel, which keeps the edit and the typed text. The second is
    // answered Ok, which discards the edit.
    m_teste->services.prompter->answers = {MessageAnswer::Cancel, MessageAnswer::Ok};
    QPushButton *cancelar = janela->navPrincipal->button(DataNavigator::Button::Cancel);
    QTest::mouseClick(cancelar, Qt::LeftButton);
    QVERIFY(ds->isEditing());
    QCOMPARE(ds->value("TX_DESCRICAO").toString(), QStringLiteral("Caixa"));
    QCOMPARE(m_teste->services.prompter->shown.last().text, TcadFuncoes::PerguntaCancelar);
    // The question must offer OK and Cancel, the two answers queued above.
    QCOMPARE(m_teste->services.prompter->shown.last().buttons, MessageButtons::OkCancel);
    QTest::mouseClick(cancelar, Qt::LeftButton);
    QVERIFY(!ds->isEditing());
    janela->close();
}

QTEST_MAIN(TestRegistros)
#include "tst_registros.moc"
