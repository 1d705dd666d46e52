/*
 * Checks the list registry descriptors kept by Registros against fixed expectations. It also
 * drives the generic TcadRegistro window built from a descriptor: insert, edit and delete through
 * its navigator, the cancel question, importing from a file, a refused save and the special grid
 * cells. The descriptor tests read only the static table, so init skips the database for them.
 * Every other test gets an empty system with region 7, job function 3 and a settings row naming
 * that function. Queued prompter answers decide each question the window asks, and its record of
 * shown messages is what the tests compare.
 */
#include "framework/ufrmGauge.h"
#include "janelas/registros/ucadFuncoes.h"
#include "janelas/registros/ucadRegistro.h"
#include "janelas/registros/ucadSegmentos.h"
#include "registries/Registros.h"

#include "data/Dataset.h"
#include "framework/dataaware/DataGrid.h"
#include "framework/dataaware/DataNavigator.h"
#include "framework/dataaware/DatasetTableModel.h"
#include "relationship/CatalogosRelvanta.h"
#include "relationship/udtmRelvanta.h"
#include "suite/udtmTalvo.h"

#include "support/system/SistemaTeste.h"

#include <QComboBox>
#include <QFile>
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
    void importarSegmentosPeloMenu();
    void atendenteSemFuncao();
    void editoresDaGrade_data();
    void editoresDaGrade();

private:
    std::unique_ptr<SistemaTeste> m_teste;
    TdtmSistema *s = nullptr;
    std::unique_ptr<TdtmRelvanta> m_relvanta;
    std::unique_ptr<TdtmTalvo> m_talvo;
};

// Spells a descriptor's columns the way the data rows write them, for example "\"Descrição\"
// (TX_DESCRICAO, 97)", in column order and joined by ", ".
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
    // Whether creating the window sets the system's FormularioAtual to the component name, as
    // passoBase checks.
    QTest::addColumn<bool>("passoBase");
    const QString descricao97 = QStringLiteral("\"Descrição\" (TX_DESCRICAO, 97)");
    const QString perfis = QStringLiteral("\"Descrição\" (TX_DESCRICAO, 75), \"Código\" (CD_PERFIL, 10), "
                                          "\"Situação\" (TP_SITUACAO, 11)");
    // These are the datasets every place registry opens first. Each deeper level adds the levels
    // above it, so Bairros opens states and cities before neighbourhoods.
    const QString base = QStringLiteral("dtmSistema.tblUsuarios dtmSistema.tblRelatorios dtmRelvanta.tblRegioes");
    // The class name is both the row's tag and the key that descritores looks up. The titles are
    // read as UTF-8 because they are accented.
    auto linha = [](const char *t, const char *c, const char *e, const QString &a, const QString &col, bool b) {
        QTest::newRow(c) << QString::fromUtf8(t) << QString::fromUtf8(c) << QString::fromUtf8(e) << a << col << b;
    };
    // The two profile registries share their columns and differ only in datasets and in passoBase.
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
        QStringLiteral("\"Descrição\" (TX_DESCRICAO, 80), \"Padrão\" (TP_PADRAO, 1), \"Situação\" (TP_SITUACAO, 11)"),
        true);
    linha("Funções", "TcadFuncoes", "dtmTalvo.tblFuncoes", "dtmSistema.tblUsuarios dtmTalvo.tblFuncoes",
        QStringLiteral("\"Descrição\" (TX_DESCRICAO, 58), \"Valor do Salário\" (VL_SALARIO, 13), "
                       "\"Periculosidade(%)\" (PR_PERICULOSIDADE, 10), \"CBO\" (TX_CBO, 10)"),
        true);
    // Atendentes also opens tblConfiguracao, because the settings name the attendants' job
    // function.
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
    // The descriptor is looked up by class name, and a null result fails the row before any field
    // is read.
    const DescritorRegistro *d = Registros::Descritor(classe);
    QVERIFY(d);
    QTEST(d->titulo, "titulo");
    QTEST(QString(d->editado.modulo + "." + d->editado.dataset), "editado");
    QStringList abertos;
    for (const NomeDataset &n : d->abertos)
        abertos << QString(n.modulo + "." + n.dataset);
    QTEST(abertos.join(' '), "abertos");
    QTEST(colunas(*d), "colunas");
    QTEST(d->passoBase, "passoBase");
    // The component name is the class name without its leading "T": "TcadSegmentos" gives
    // "cadSegmentos".
    QCOMPARE(d->componente(), classe.mid(1));
    // The edited dataset must be one of those the registry opens.
    QVERIFY(d->abertos.contains(d->editado));
}

void TestRegistros::todosOsDatasetsTemNome()
{
    // There are 14 descriptors, as many as the rows of descritores_data and janela_data, so a
    // registry added without data rows fails here.
    QCOMPARE(Registros::Todos().size(), 14);
    for (const DescritorRegistro &d : Registros::Todos()) {
        for (const ColunaRegistro &c : d.colunas) {
            QVERIFY(!c.titulo.isEmpty() && !c.campo.isEmpty() && c.largura > 0);
            // A lookup column's dataset must be opened by its own registry and must name a key
            // field. A list column must have exactly two items.
            if (c.editor == ColunaRegistro::Editor::Consulta)
                QVERIFY(d.abertos.contains(c.consulta) && !c.campoChave.isEmpty());
            if (c.editor == ColunaRegistro::Editor::Lista)
                QCOMPARE(c.itens.size(), 2);
        }
    }
}

void TestRegistros::init()
{
    // The descriptor tests leave m_teste and the modules unset, so the resets in cleanup do
    // nothing for them.
    if (QByteArray(QTest::currentTestFunction()).startsWith("descritores")
        || QByteArray(QTest::currentTestFunction()) == "todosOsDatasetsTemNome")
        return;
    m_teste = std::make_unique<SistemaTeste>();
    s = m_teste->iniciarVazio();
    m_relvanta = std::make_unique<TdtmRelvanta>(*s);
    m_talvo = std::make_unique<TdtmTalvo>(*s);
    // Region 7 is the one the place rows store in ID_REGIAO, and "Sul" is the name the country's
    // region list shows for it.
    s->IBODatabase.execute("INSERT INTO CRM_REGIOES (ID_REGIAO, TX_NOME) VALUES (7, 'Sul')");
    // Attendants are the employees of the job function the settings name.
    s->IBODatabase.execute("INSERT INTO TLV_FUNCOES (ID_FUNCAO, TX_DESCRICAO) VALUES (3, 'Atendente')");
    // atendenteSemFuncao deletes this row to make saving an attendant fail.
    s->IBODatabase.execute("INSERT INTO CRM_CONFIGURACAO (ID_CONFIGURACAO, ID_FUNCAO_ATENDENTE) VALUES (1, 3)");
}

void TestRegistros::cleanup()
{
    m_relvanta.reset();
    m_talvo.reset();
    m_teste.reset();
}

// Every list registry over the program's own modules: added, changed and
// deleted through its navigator, each with the column it is about.
void TestRegistros::janela_data()
{
    QTest::addColumn<QString>("classe");
    // The fields set on the new record. The map keeps its keys sorted, and the first key is the
    // one rows are counted and found by.
    QTest::addColumn<QVariantMap>("valores");
    QTest::addColumn<QString>("tabela");
    const auto linha = [](const char *classe, const QVariantMap &valores, const char *tabela) {
        QTest::newRow(classe) << QString::fromLatin1(classe) << valores << QString::fromLatin1(tabela);
    };
    const QVariantMap descricao { { "TX_DESCRICAO", QStringLiteral("Varejo São José") } };
    const QVariantMap lugar { { "TX_NOME", QStringLiteral("São José") }, { "ID_REGIAO", 7 } };
    linha("TcadPerfisClientes", { { "TX_DESCRICAO", "Ouro" }, { "TP_SITUACAO", "I" } }, "CRM_PERFISCLIENTES");
    linha("TcadPerfisPotenciais", { { "TX_DESCRICAO", "Prata" }, { "TP_SITUACAO", "A" } }, "CRM_PERFISPOTENCIAIS");
    linha("TcadAtividades", descricao, "CRM_ATIVIDADES");
    linha("TcadSegmentos", descricao, "CRM_SEGMENTOS");
    linha("TcadOrigens", descricao, "CRM_ORIGENS");
    linha("TcadAcoes", descricao, "CRM_ACOES");
    linha("TcadSituacoes", { { "TX_DESCRICAO", "Retornar" }, { "TP_PADRAO", "S" } }, "CRM_SITUACOES");
    linha("TcadFuncoes", { { "TX_DESCRICAO", "Vendedor" }, { "TX_CBO", "5211-10" } }, "TLV_FUNCOES");
    linha("TcadAtendentes", { { "TX_NOME", QStringLiteral("Joana Araújo") } }, "TLV_FUNCIONARIOS");
    linha("TcadRegioes", { { "TX_NOME", "Nordeste" } }, "CRM_REGIOES");
    linha("TcadPaises", lugar, "CRM_PAISES");
    linha("TcadEstados", { { "TX_NOME", "SC" }, { "ID_REGIAO", 7 } }, "CRM_ESTADOS");
    linha("TcadCidades", lugar, "CRM_CIDADES");
    linha("TcadBairros", lugar, "CRM_BAIRROS");
}

void TestRegistros::janela()
{
    QFETCH(QString, classe);
    QFETCH(QVariantMap, valores);
    QFETCH(QString, tabela);
    const DescritorRegistro &d = *Registros::Descritor(classe);
    // One Yes is queued for the single question of this cycle, so the delete goes ahead.
    m_teste->services.prompter->answers = { MessageAnswer::Yes };
    // Localizar resolves a module-and-dataset name against this list, so each registry can find
    // its datasets among the three modules.
    const QList<QObject *> modulos { s, m_relvanta.get(), m_talvo.get() };
    std::unique_ptr<TcadRegistro> janela(TcadRegistro::Criar(d, modulos));
    QCOMPARE(janela->windowTitle(), d.titulo);
    QCOMPARE(janela->objectName(), d.componente());
    for (const NomeDataset &aberto : d.abertos)
        QVERIFY2(TcadRegistro::Localizar(modulos, aberto)->isActive(), qPrintable(aberto.dataset));
    Dataset *ds = TcadRegistro::Localizar(modulos, d.editado);
    auto *modelo = janela->grdLista->tableModel();
    QCOMPARE(modelo->columnCount(), d.colunas.size());
    for (int i = 0; i < d.colunas.size(); ++i) {
        QCOMPARE(modelo->headerData(i, Qt::Horizontal).toString(), d.colunas[i].titulo);
        // Column widths are given in characters. A column must be at least largura times the width
        // of '0' in the grid's font, so 97 means room for 97 digits.
        QVERIFY(janela->grdLista->columnWidth(i)
            >= d.colunas[i].largura * janela->grdLista->fontMetrics().horizontalAdvance('0'));
    }
    janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
    // The count before the insert, compared with the "Registros: n" panel after posting and with
    // the count after the delete.
    const int antes = ds->recordCount();

    auto clicar = [&](DataNavigator::Button b) { QTest::mouseClick(janela->navPrincipal->button(b), Qt::LeftButton); };
    clicar(DataNavigator::Button::Insert);
    QVERIFY(ds->isEditing());
    // The values are set straight on the dataset in its insert state; nothing is typed into the
    // grid here.
    for (auto [campo, valor] : valores.asKeyValueRange())
        QVERIFY(ds->setValue(campo, valor));
    clicar(DataNavigator::Button::Post);
    QVERIFY(!ds->isEditing());
    // The first key is the first in sorted order, not in the order written. For the profiles,
    // TP_SITUACAO sorts before TX_DESCRICAO, so they are counted by TP_SITUACAO = 'I'. The places
    // are counted by ID_REGIAO = 7, which must hold for exactly one row of the table.
    const QString primeiro = valores.firstKey();
    const QString contar = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(tabela, primeiro);
    const QVariant valor = valores.first();
    QCOMPARE(s->IBODatabase.selectRow(contar, { valor }).value(0).toInt(), 1);
    for (auto [campo, esperado] : valores.asKeyValueRange()) {
        const QString ler = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(campo, tabela, primeiro);
        QCOMPARE(s->IBODatabase.selectRow(ler, { valor }).value(0).toString(), esperado.toString());
    }
    // The record panel follows the dataset's count: one more than before.
    QCOMPARE(janela->pnlRegistros->text(), QStringLiteral("Registros: %1").arg(antes + 1));

    clicar(DataNavigator::Button::Edit);
    QVERIFY(ds->isEditing());
    // An edit posted without changes must leave the row saved. locate then puts the cursor on that
    // row by the same first field, so Delete removes it.
    clicar(DataNavigator::Button::Post);
    QVERIFY(ds->locate(primeiro, valor));
    clicar(DataNavigator::Button::Delete);
    // The row must be gone both from the dataset and from the table.
    QCOMPARE(ds->recordCount(), antes);
    QCOMPARE(s->IBODatabase.selectRow(contar, { valor }).value(0).toInt(), 0);
    janela->close();
}

void TestRegistros::passoBase()
{
    // One registry with passoBase true and one with it false. FormularioAtual is preset to
    // "antes", so an unchanged value shows the window left it alone.
    for (const char *classe : { "TcadSegmentos", "TcadPaises" }) {
        s->FormularioAtual = QStringLiteral("antes");
        const DescritorRegistro &d = *Registros::Descritor(QString::fromLatin1(classe));
        std::unique_ptr<TcadRegistro> janela(TcadRegistro::Criar(d, { s, m_relvanta.get() }));
        QCOMPARE(s->FormularioAtual, d.passoBase ? d.componente() : QStringLiteral("antes"));
    }
}

void TestRegistros::funcoesCancelar()
{
    const DescritorRegistro &d = *Registros::Descritor(QStringLiteral("TcadFuncoes"));
    std::unique_ptr<TcadRegistro> janela(TcadRegistro::Criar(d, { s, m_talvo.get() }));
    // Criar returns the TcadFuncoes subclass for this descriptor, not the plain window.
    QVERIFY(qobject_cast<TcadFuncoes *>(janela.get()));
    Dataset *ds = TcadRegistro::Localizar({ m_talvo.get() }, d.editado);
    janela->show();
    QVERIFY(ds->append());
    ds->setValue("TX_DESCRICAO", "Caixa");
    // The answers are used in order. Cancel refuses the question asked on the first click, so the
    // new row stays in edit with its text. Ok then confirms the second click, and the row is
    // dropped.
    m_teste->services.prompter->answers = { MessageAnswer::Cancel, MessageAnswer::Ok };
    QPushButton *cancelar = janela->navPrincipal->button(DataNavigator::Button::Cancel);
    QTest::mouseClick(cancelar, Qt::LeftButton);
    QVERIFY(ds->isEditing());
    QCOMPARE(ds->value("TX_DESCRICAO").toString(), QStringLiteral("Caixa"));
    QCOMPARE(m_teste->services.prompter->shown.last().text, TcadFuncoes::PerguntaCancelar);
    // The question offers Ok and Cancel, which is why Cancel is a valid first answer.
    QCOMPARE(m_teste->services.prompter->shown.last().buttons, MessageButtons::OkCancel);
    QTest::mouseClick(cancelar, Qt::LeftButton);
    QVERIFY(!ds->isEditing());
    janela->close();
}

// "Ferramentas › Importar Segmentos": the file chosen in the dialog is read
// into the list; a cancelled dialog reads nothing.
void TestRegistros::importarSegmentosPeloMenu()
{
    const DescritorRegistro &d = *Registros::Descritor(QStringLiteral("TcadSegmentos"));
    std::unique_ptr<TcadRegistro> janela(TcadRegistro::Criar(d, { s, m_relvanta.get() }));
    auto *segmentos = qobject_cast<TcadSegmentos *>(janela.get());
    QVERIFY(segmentos);
    janela->show();
    auto *prompter = m_teste->services.prompter;
    // No file is queued yet, so the open dialog returns none and nothing is read. The recorded
    // text holds the dialog title and its filter, one per line.
    segmentos->mnuImportarSegmentos->trigger();
    QCOMPARE(m_relvanta->tblSegmentos->recordCount(), 0);
    QCOMPARE(prompter->shown.last().text, QStringLiteral("Importar Segmentos\nArquivo Texto (*.txt)|*.txt"));

    const QString arquivo = m_teste->programa.file(QStringLiteral("segmentos.txt"));
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The first line names the column, TX_DESCRICAO. The empty line between the two values is
    // skipped, so exactly two rows come in.
    f.write("TX_DESCRICAO\nAtacado\n\nVarejo\n");
    f.close();
    prompter->files = { arquivo };
    segmentos->mnuImportarSegmentos->trigger();
    QCOMPARE(m_relvanta->tblSegmentos->recordCount(), 2);
    QCOMPARE(janela->pnlRegistros->text(), QStringLiteral("Registros: 2"));
    QCOMPARE(s->IBODatabase.selectRow("SELECT COUNT(*) FROM CRM_SEGMENTOS").value(0).toInt(), 2);
    // No TfrmGauge child may be left once the import ends. QTRY_VERIFY keeps the event loop
    // running while it retries, since the gauge may close later.
    QTRY_VERIFY(!janela->findChild<TfrmGauge *>());
}

// Without the attendants' job function in the settings an attendant
// cannot be saved, and the user is told where to set it.
void TestRegistros::atendenteSemFuncao()
{
    // Without the settings row no job function is named for attendants.
    s->IBODatabase.execute("DELETE FROM CRM_CONFIGURACAO");
    const DescritorRegistro &d = *Registros::Descritor(QStringLiteral("TcadAtendentes"));
    std::unique_ptr<TcadRegistro> janela(TcadRegistro::Criar(d, { s, m_relvanta.get() }));
    Dataset *atendentes = m_relvanta->tblAtendentes;
    QVERIFY(atendentes->append());
    atendentes->setValue("TX_NOME", "Joana");
    // The post fails and the dataset stays in edit, so the typed name is kept for the clerk.
    // Nothing reaches TLV_FUNCIONARIOS.
    QVERIFY(!atendentes->post());
    QVERIFY(atendentes->isEditing());
    QCOMPARE(m_teste->services.prompter->shown.last().text, CatalogosRelvanta::SemFuncaoAtendente);
    QCOMPARE(s->IBODatabase.selectRow("SELECT COUNT(*) FROM TLV_FUNCIONARIOS").value(0).toInt(), 0);
}

// The special cells, edited as a user does: a list or a lookup chosen in
// the cell's drop-down, a flag toggled with the space bar.
void TestRegistros::editoresDaGrade_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("escolha"); // empty: the flag is toggled
    QTest::addColumn<QString>("leitura"); // what the database holds afterwards
    QTest::addColumn<QVariant>("gravado");
    // The country's region cell lists names but stores the id: choosing "Sul" stores 7 in
    // ID_REGIAO.
    QTest::newRow("região de um país") << "TcadPaises"
                                       << "TX_REGIAO"
                                       << "Sul"
                                       << "SELECT ID_REGIAO FROM CRM_PAISES WHERE TX_NOME = 'Novo'" << QVariant(7);
    // Choosing "Inativo" in the list stores "I".
    QTest::newRow("situação de um perfil")
        << "TcadPerfisClientes"
        << "TP_SITUACAO"
        << "Inativo"
        << "SELECT TP_SITUACAO FROM CRM_PERFISCLIENTES WHERE TX_DESCRICAO = 'Novo'" << QVariant("I");
    QTest::newRow("situação de uma situação")
        << "TcadSituacoes"
        << "TP_SITUACAO"
        << "Inativo"
        << "SELECT TP_SITUACAO FROM CRM_SITUACOES WHERE TX_DESCRICAO = 'Novo'" << QVariant("I");
    // The flag is set to "N" before the key press, and one Space toggles it to "S".
    QTest::newRow("padrão de uma situação")
        << "TcadSituacoes"
        << "TP_PADRAO"
        << ""
        << "SELECT TP_PADRAO FROM CRM_SITUACOES WHERE TX_DESCRICAO = 'Novo'" << QVariant("S");
}

void TestRegistros::editoresDaGrade()
{
    QFETCH(QString, classe);
    QFETCH(QString, campo);
    QFETCH(QString, escolha);
    QFETCH(QString, leitura);
    QFETCH(QVariant, gravado);
    const DescritorRegistro &d = *Registros::Descritor(classe);
    const QList<QObject *> modulos { s, m_relvanta.get() };
    std::unique_ptr<TcadRegistro> janela(TcadRegistro::Criar(d, modulos));
    Dataset *ds = TcadRegistro::Localizar(modulos, d.editado);
    janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
    QTest::mouseClick(janela->navPrincipal->button(DataNavigator::Button::Insert), Qt::LeftButton);
    // The first column's field is the one each readback query filters by, so it is set to "Novo".
    const QString nome = d.colunas.first().campo;
    QVERIFY(ds->setValue(nome, QStringLiteral("Novo")));
    if (escolha.isEmpty())
        QVERIFY(ds->setValue(campo, "N"));

    int coluna = 0;
    // Grid columns follow the descriptor's column order, so this position is also the model
    // column.
    while (d.colunas[coluna].campo != campo)
        ++coluna;
    DataGrid *grade = janela->grdLista;
    // The row is the current one, which after Insert is the new record.
    const QModelIndex celula = grade->model()->index(grade->currentIndex().row(), coluna);
    grade->setCurrentIndex(celula);
    if (escolha.isEmpty()) {
        QTest::keyClick(grade, Qt::Key_Space);
    } else {
        grade->edit(celula);
        auto *lista = grade->viewport()->findChild<QComboBox *>();
        QVERIFY(lista);
        const int item = lista->findText(escolha);
        QVERIFY(item >= 0);
        lista->setCurrentIndex(item);
        // setCurrentIndex does not emit activated, so the signal is emitted as a user's choice
        // would emit it. Return then closes the editor and commits the value.
        Q_EMIT lista->activated(item);
        QTest::keyClick(lista, Qt::Key_Return);
    }
    QTest::mouseClick(janela->navPrincipal->button(DataNavigator::Button::Post), Qt::LeftButton);
    QVERIFY(!ds->isEditing());
    // The stored value is read back as text and compared with the expected one as text.
    QCOMPARE(s->IBODatabase.selectRow(leitura).value(0).toString(), gravado.toString());
}

QTEST_MAIN(TestRegistros)
#include "tst_registros.moc"
