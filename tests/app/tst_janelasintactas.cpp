#include "app/Inicializacao.h"
#include "app/ufrmRelvanta.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "framework/dataaware/DataLineEdit.h"
#include "framework/dataaware/DataMemo.h"
#include "framework/dataaware/DataNavigator.h"
#include "framework/dataaware/DataSource.h"
#include "framework/dataaware/DataTextComboBox.h"
#include "framework/dataaware/FieldFormat.h"
#include "framework/dataaware/FieldLink.h"
#include "framework/dataaware/IncrementalSearch.h"
#include "framework/ufrmVisualizarRelatorio.h"
#include "framework/umstCadastro.h"
#include "system/MarcacaoRegistros.h"
#include "system/udtmSistema.h"

#include "support/data/AtendimentoFixture.h"
#include "support/framework/ModalScript.h"
#include "support/system/SistemaTeste.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>

// One check for every business window of the main window's menus, on a
// database with data: what a clerk does that should write nothing
// (browsing, searching, every page, marking and unmarking, modifying and
// cancelling, selecting, Esc) leaves every row as it was but the marks; and
// what is typed into the fields of a client or a prospect is stored as shown.
class TestJanelasIntactas : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void nadaMudaSemGravar_data();
    void nadaMudaSemGravar();
    void digitadoGravadoComoMostrado_data();
    void digitadoGravadoComoMostrado();

private:
    using Fotografia = QMap<QString, QStringList>;
    Connection &banco() { return m_app->dtmSistema->IBODatabase; }
    // Every row of every table, as text, in order.
    Fotografia fotografar();
    // The rows added or removed. A row whose mark (TP_SELECIONADO) and the
    // stamp of its change (ID_USUARIO, DT_ATUALIZACAO) changed, and nothing
    // else, was marked (or marked and unmarked); a report's template stored the first time the report
    // is shown (for the designer) is the report's own.
    static QString diferenca(const Fotografia &antes, const Fotografia &depois);
    // Opens the window of the menu item and runs the step on it; the step
    // closes it.
    void abrir(const QString &item, const ModalScript::Step &passo);

    std::unique_ptr<SistemaTeste> m_teste;
    std::unique_ptr<Aplicacao> m_app;
};

namespace {

// What a clerk does on one page (or the window) and writes nothing, marks
// aside: searching, typing names to select with, marking and unmarking,
// selecting.
void olharPagina(QWidget *area)
{
    for (IncrementalSearch *procura : area->findChildren<IncrementalSearch *>()) {
        if (!procura->isVisible() || !procura->isEnabled())
            continue;
        procura->setFocus();
        QTest::keyClicks(procura, QStringLiteral("a"));
        QTest::keyClick(procura, Qt::Key_Backspace);
    }
    // Names typed in the boxes that select (bound to nothing).
    for (DataTextComboBox *filtro : area->findChildren<DataTextComboBox *>()) {
        if (filtro->dataSource() || !filtro->isVisible() || !filtro->isEnabled())
            continue;
        filtro->setFocus();
        QTest::keyClicks(filtro->lineEdit(), QStringLiteral("sao paulo"));
        QTest::keyClick(filtro->lineEdit(), Qt::Key_Return);
    }
    for (const char *nome : { "btnMarcarTodos", "btnDesmarcarTodos", "btnSelecionar", "btnMarcarTodos" }) {
        for (QPushButton *botao : area->findChildren<QPushButton *>(QLatin1String(nome))) {
            if (botao->isEnabled() && botao->isVisible())
                botao->click();
        }
    }
}

// A clerk who looks and writes nothing: browsing (the record shown is not
// the first), modifying and cancelling, every page and what can be done on
// it, Esc in every field and on the window.
void olhar(QWidget *janela)
{
    using B = DataNavigator::Button;
    for (DataNavigator *nav : janela->findChildren<DataNavigator *>()) {
        for (B botao : { B::Last, B::First, B::Next, B::Last, B::Prior }) {
            if (nav->button(botao)->isVisibleTo(janela))
                nav->trigger(botao);
        }
        // "Modificar" and "Cancelar" (the question answered "Sim").
        if (nav->button(B::Edit)->isVisibleTo(janela) && nav->trigger(B::Edit))
            nav->trigger(B::Cancel);
    }
    for (QTabWidget *paginas : janela->findChildren<QTabWidget *>()) {
        for (int i = 0; i < paginas->count(); ++i) {
            if (!paginas->isTabEnabled(i) || !paginas->isTabVisible(i))
                continue;
            paginas->setCurrentIndex(i);
            QApplication::processEvents();
            olharPagina(paginas->widget(i));
        }
    }
    olharPagina(janela);
    for (QLineEdit *edicao : janela->findChildren<QLineEdit *>()) {
        if (edicao->isVisible() && edicao->isEnabled()) {
            edicao->setFocus();
            QTest::keyClick(edicao, Qt::Key_Escape);
        }
    }
    if (janela->isVisible())
        QTest::keyClick(janela, Qt::Key_Escape);
}

// Runs the step once the window has opened: a report viewer refuses to
// close while it lays its pages out, so it is looked at when they are shown
// (its opening may still be under way when it is first seen modal).
void depoisDeAberta(QWidget *janela, const ModalScript::Step &passo)
{
    auto *visualizador = qobject_cast<TfrmVisualizarRelatorio *>(janela);
    if (!visualizador || visualizador->Exibido()) {
        passo(janela);
        return;
    }
    QObject::connect(
        visualizador, &TfrmVisualizarRelatorio::RelatorioExibido, visualizador,
        [visualizador, passo] { passo(visualizador); }, Qt::QueuedConnection);
}

void fechar(QWidget *janela)
{
    if (!janela->isVisible())
        return;
    if (auto *dialogo = qobject_cast<QDialog *>(janela))
        dialogo->reject();
    else
        janela->close();
}

} // namespace

void TestJanelasIntactas::init()
{
    m_teste = std::make_unique<SistemaTeste>();
    m_teste->escreverIni();
    m_teste->copiarBancoVazio();
    m_app = IniciarAplicacao({ m_teste->programa.path(), {}, m_teste->etc.path(), {} }, false);
    QVERIFY(m_app && m_app->frmRelvanta);
    m_app->dtmSistema->IdUsuarioAtual = 1;
    m_app->dtmSistema->ModuloAtual = TfrmRelvanta::ModuloRelvanta;
    QVERIFY(AtendimentoFixture::Criar(banco()));
    // Each record its own address, so a copy from one to another shows.
    const QStringList lugares[] = { { "Boa Viagem", "Recife", "PE" }, { "Ponta Negra", "Natal", "RN" },
        { "Centro", "São Paulo", "SP" }, { "Savassi", "Belo Horizonte", "MG" } };
    for (int id = 1; id <= 4; ++id) {
        const QStringList &l = lugares[id - 1];
        for (const char *tabela : { "FSC_CLIENTES", "CRM_POTENCIAIS" })
            QVERIFY(banco().execute(
                QStringLiteral("UPDATE %1 SET TX_BAIRRO = ?, TX_CIDADE = ?, TX_ESTADO = ?, TX_PAIS = 'Brasil', "
                               "TX_EMAIL = ?, TP_SELECIONADO = 'N' WHERE %2 = ?")
                    .arg(QLatin1String(tabela),
                        QLatin1String(tabela) == QLatin1String("FSC_CLIENTES") ? "ID_CLIENTE" : "ID_POTENCIAL"),
                { l[0], l[1], l[2], QStringLiteral("contato%1@exemplo.com").arg(id), id }));
    }
    for (const char *tabela : { "FSC_CLIENTES", "CRM_POTENCIAIS", "CRM_CLIENTES_HISTORICO", "CRM_POTENCIAIS_HISTORICO",
             "FSC_CLIENTES_CONTATOS", "CRM_POTENCIAIS_CONTATOS" })
        QVERIFY(banco().execute(QStringLiteral("INSERT INTO SIS_CODIGOS (TX_TABELA, ID_CODIGO) VALUES (?, 1000)"),
            { QLatin1String(tabela) }));
    QVERIFY(banco().execute(QStringLiteral("INSERT INTO FSC_CONFIGURACAO (ID_CONFIGURACAO, CD_CONTA_ATIVO, "
                                           "CD_CONTA_CLIENTES) VALUES (1, '1', '1.1.03')")));
    // Every client has its ledger account, as the client registry gives it.
    TdtmFiscaloria &financeiro = *m_app->dtmFiscaloria;
    financeiro.CadastroAberto = QStringLiteral("C");
    QVERIFY(financeiro.tblClientes->open());
    QVERIFY(MarcacaoRegistros::MarcarTodos(*financeiro.tblClientes));
    financeiro.tblClientes->close();
    financeiro.CadastroAberto.clear();
    QVERIFY(banco().execute(QStringLiteral("UPDATE FSC_CLIENTES SET TP_SELECIONADO = 'N'")));
    QVERIFY(!banco()
                 .selectRow(QStringLiteral("SELECT ID_PLANOCONTA FROM FSC_CLIENTES WHERE ID_CLIENTE = 4"))
                 .value(0)
                 .isNull());
}

void TestJanelasIntactas::cleanup()
{
    m_app.reset();
    m_teste.reset();
}

TestJanelasIntactas::Fotografia TestJanelasIntactas::fotografar()
{
    Fotografia foto;
    Dataset tabelas(&banco());
    tabelas.setReadOnly(true);
    tabelas.setSql(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                  "WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL ORDER BY 1"));
    if (!tabelas.open())
        return foto;
    for (int t = 0; t < tabelas.recordCount(); ++t) {
        const QString nome = tabelas.valueAt(t, 0).toString();
        Dataset linhas(&banco());
        linhas.setReadOnly(true);
        linhas.setSql(QStringLiteral("SELECT * FROM %1").arg(nome));
        linhas.setFetchSizes(0, 0);
        if (!linhas.open())
            continue;
        QStringList textos;
        for (int r = 0; r < linhas.recordCount(); ++r) {
            QStringList campos;
            for (int c = 0; c < linhas.fieldCount(); ++c)
                campos << linhas.column(c).name + QLatin1Char('=') + linhas.valueAt(r, c).toString();
            textos << campos.join(QLatin1Char('|'));
        }
        textos.sort();
        foto.insert(nome, textos);
    }
    return foto;
}

QString TestJanelasIntactas::diferenca(const Fotografia &antes, const Fotografia &depois)
{
    // The row without its mark and stamp.
    const auto semMarca = [](const QString &linha) {
        QStringList campos = linha.split(QLatin1Char('|'));
        campos.removeIf([](const QString &c) {
            return c.startsWith(QLatin1String("TP_SELECIONADO=")) || c.startsWith(QLatin1String("ID_USUARIO="))
                || c.startsWith(QLatin1String("DT_ATUALIZACAO="));
        });
        return campos.join(QLatin1Char('|'));
    };
    QStringList diferencas;
    const auto modelo = [](const QString &tabela, const QString &linha) {
        return tabela == QLatin1String("SIS_RELATORIOS")
            || (tabela == QLatin1String("SIS_CODIGOS") && linha.startsWith(QLatin1String("TX_TABELA=SIS_RELATORIOS|")));
    };
    for (auto it = depois.cbegin(); it != depois.cend(); ++it) {
        // The dashboard's kept totals are built and folded by the dashboard
        // in the background, from the rows compared here.
        if (it.key().startsWith(QLatin1String("CRM_PAINEL_")))
            continue;
        QStringList removidas;
        for (const QString &linha : antes.value(it.key()))
            if (!it.value().contains(linha))
                removidas << linha;
        for (const QString &linha : it.value()) {
            if (antes.value(it.key()).contains(linha) || modelo(it.key(), linha))
                continue;
            // Marked (or marked and unmarked again).
            const auto marcada = std::find_if(removidas.begin(), removidas.end(),
                [&](const QString &velha) { return semMarca(velha) == semMarca(linha); });
            if (marcada != removidas.end())
                removidas.erase(marcada);
            else
                diferencas << it.key() + QStringLiteral(" + ") + linha;
        }
        for (const QString &linha : std::as_const(removidas))
            diferencas << it.key() + QStringLiteral(" - ") + linha;
    }
    return diferencas.mid(0, 6).join(QLatin1Char('\n'));
}

void TestJanelasIntactas::abrir(const QString &item, const ModalScript::Step &passo)
{
    QAction *acao = m_app->frmRelvanta->acao(item);
    QVERIFY2(acao && acao->isEnabled(), qPrintable(item));
    ModalScript roteiro;
    roteiro.then([passo](QWidget *janela) { depoisDeAberta(janela, passo); });
    acao->trigger();
    QVERIFY2(roteiro.finished(), qPrintable(item));
    QVERIFY2(!QApplication::activeModalWidget(), qPrintable(item));
}

void TestJanelasIntactas::nadaMudaSemGravar_data()
{
    QTest::addColumn<QString>("item");
    // The menu items are known once the program is made: made here once.
    SistemaTeste teste;
    teste.escreverIni();
    teste.copiarBancoVazio();
    const std::unique_ptr<Aplicacao> app = IniciarAplicacao({ teste.programa.path(), {}, teste.etc.path(), {} }, false);
    for (const QString &item : app->frmRelvanta->Janelas())
        QTest::newRow(qPrintable(item)) << item;
}

void TestJanelasIntactas::nadaMudaSemGravar()
{
    QFETCH(QString, item);
    const Fotografia antes = fotografar();
    QVERIFY(!antes.isEmpty());
    abrir(item, [](QWidget *janela) {
        olhar(janela);
        fechar(janela);
    });
    const QString mudou = diferenca(antes, fotografar());
    QVERIFY2(mudou.isEmpty(), qPrintable(mudou));
}

void TestJanelasIntactas::digitadoGravadoComoMostrado_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("chave");
    QTest::newRow("clientes") << "mnuClientes"
                              << "FSC_CLIENTES"
                              << "ID_CLIENTE";
    QTest::newRow("potenciais") << "mnuPotenciais"
                                << "CRM_POTENCIAIS"
                                << "ID_POTENCIAL";
}

// Every text field of the record, typed in (the last letter a capital) and
// posted: the database holds what the field showed.
void TestJanelasIntactas::digitadoGravadoComoMostrado()
{
    QFETCH(QString, item);
    QFETCH(QString, tabela);
    QFETCH(QString, chave);
    QMap<QString, QString> mostrados;
    QVariant id;
    abrir(item, [&](QWidget *janela) {
        auto *cadastro = qobject_cast<TmstCadastro *>(janela);
        QVERIFY(cadastro);
        Dataset *ds = cadastro->dtsDB->dataset();
        id = ds->value(chave);
        QVERIFY(cadastro->navPrincipal->trigger(DataNavigator::Button::Edit));
        int n = 0;
        const auto texto = [&n](const Column *coluna) {
            const QString t = QStringLiteral("Texto %1 Q").arg(++n);
            return coluna->length > 0 ? t.right(coluna->length) : t;
        };
        for (QTabWidget *paginas : janela->findChildren<QTabWidget *>()) {
            for (int i = 0; i < paginas->count(); ++i) {
                paginas->setCurrentIndex(i);
                QApplication::processEvents();
                for (DataLineEdit *e : paginas->widget(i)->findChildren<DataLineEdit *>()) {
                    const Column *c = e->link()->columnInfo();
                    if (e->dataSource() != cadastro->dtsDB || !c || !e->link()->isWritable() || !c->isText()
                        || !e->inputMask().isEmpty() || e->isReadOnly() || !e->isVisible() || !e->isEnabled())
                        continue;
                    e->setFocus();
                    e->selectAll();
                    QTest::keyClicks(e, texto(c));
                    mostrados.insert(e->fieldName(), e->text());
                }
                for (DataTextComboBox *e : paginas->widget(i)->findChildren<DataTextComboBox *>()) {
                    const Column *c = e->link()->columnInfo();
                    if (e->dataSource() != cadastro->dtsDB || !c || !e->isVisible() || !e->isEnabled())
                        continue;
                    e->setFocus();
                    e->lineEdit()->selectAll();
                    QTest::keyClicks(e->lineEdit(), texto(c));
                    mostrados.insert(e->fieldName(), e->currentText().trimmed());
                }
                for (DataMemo *e : paginas->widget(i)->findChildren<DataMemo *>()) {
                    const Column *c = e->link()->columnInfo();
                    if (e->dataSource() != cadastro->dtsDB || !c || e->isReadOnly() || !e->isVisible()
                        || !e->isEnabled())
                        continue;
                    e->setFocus();
                    e->selectAll();
                    QTest::keyClicks(e, texto(c));
                    mostrados.insert(e->fieldName(), e->toPlainText());
                }
            }
        }
        QVERIFY(cadastro->navPrincipal->trigger(DataNavigator::Button::Post));
        QVERIFY(!ds->isEditing());
        fechar(janela);
    });
    QVERIFY(mostrados.size() > 10);
    QStringList diferentes;
    for (auto it = mostrados.cbegin(); it != mostrados.cend(); ++it) {
        const QString gravado
            = banco()
                  .selectRow(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(it.key(), tabela, chave), { id })
                  .value(0)
                  .toString();
        if (gravado != it.value())
            diferentes << QStringLiteral("%1: mostrado \"%2\", gravado \"%3\"").arg(it.key(), it.value(), gravado);
    }
    QVERIFY2(diferentes.isEmpty(), qPrintable(diferentes.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestJanelasIntactas)
#include "tst_janelasintactas.moc"
