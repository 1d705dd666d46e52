// The real windows opened as the menu opens them, on a realistic database
// (100,000 clients with their ledger accounts and prospects, 1,000,000
// receivables): the whole program started (every module), the user logged
// in, then one window in a process of its own so its peak memory is its
// own. For each window: the time until it is visible, until no list of the
// program reads rows any more, and the peak resident memory (VmHWM), next
// to the floor of the database (the bare keyed statements).
//
//   "Clientes", "Potenciais"        from the menu; the client window also
//                                    saves its current client (edit, post)
//   "Baixa de Recebimentos"          on one receivable by its key, as the
//                                    open receivables and collection windows
//                                    open it
//   "Recebimentos em Aberto"         from the menu
//   "Cobrança Telefônica"            from the menu, then one debtor selected
//                                    and its debts listed
//
//   bench_janelas --criar <db> [clients] [receivables]   fills a database (once)
//   bench_janelas <db> [window ...]                      measures (3 runs each,
//                                                        the median); the database
//                                                        is only read
//   bench_janelas --janela <folder> <window> <debtor>    (internal) one run
//
// Start-up to login on the same database: bench_inicio --banco <db>.

#include "apoio/BancoRealista.h"
#include "apoio/Medidas.h"
#include "app/Inicializacao.h"
#include "app/ufrmRelvanta.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/SqlStatement.h"
#include "finance/udtmFiscaloria.h"
#include "framework/EscolhaPorPrefixo.h"
#include "framework/UserSetting.h"
#include "framework/dataaware/DataNavigator.h"
#include "framework/dataaware/DataSource.h"
#include "framework/services/Services.h"
#include "framework/umstCadastro.h"
#include "janelas/baixa/ucadAssinantesBaixa.h"
#include "janelas/cobranca/JanelaCobranca.h"
#include "relationship/udtmRelvanta.h"
#include "suite/udtmMerka.h"
#include "system/udtmSistema.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// The debtor the windows open on (a client in the middle of the table) and
// its receivable (its first open instalment).
constexpr int PorCliente = 10;
int Devedor = 0;

int Recebimento()
{
    return (Devedor - 1) * PorCliente + 8;
}

double ms(const QElapsedTimer &relogio)
{
    return double(relogio.nsecsElapsed()) / 1e6;
}

// Questions answered "Sim", typed texts left as offered: nothing waits.
class Responde : public Prompter
{
public:
    MessageAnswer message(MessageType, const QString &, MessageButtons) override { return MessageAnswer::Yes; }
};

bool lendo(const std::initializer_list<QObject *> &modulos, QWidget *janela)
{
    QList<Dataset *> todos = janela ? janela->findChildren<Dataset *>() : QList<Dataset *>();
    for (QObject *m : modulos)
        todos += m->findChildren<Dataset *>();
    return std::any_of(todos.begin(), todos.end(), [](Dataset *ds) { return ds->isFetching(); });
}

// What one run measured.
struct Medida
{
    double visivel = 0;
    double leituraFim = 0;
    double extra = -1; // the window's own step (save, debtor), when it has one
    double picoMb = 0;
    double inicioMb = 0;
};

// One window of a started program: opened by abrir (which shows it
// modally), measured while it opens, then passo runs on it and it closes.
Medida medirJanela(Aplicacao &app, const std::function<void()> &abrir, const std::function<double(QWidget *)> &passo)
{
    Medida m;
    m.inicioMb = double(Medidas::picoMemoriaKb()) / 1024.0;
    QElapsedTimer relogio;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget *janela = QApplication::activeModalWidget();
        if (!janela || !janela->isVisible())
            return;
        if (m.visivel == 0)
            m.visivel = ms(relogio);
        if (lendo({ app.dtmSistema.get(), app.dtmFiscaloria.get(), app.dtmRelvanta.get(), app.dtmMerka.get() }, janela))
            return;
        vigia.stop();
        m.leituraFim = ms(relogio);
        if (passo)
            m.extra = passo(janela);
        janela->close();
        if (QApplication::activeModalWidget() == janela)
            static_cast<QDialog *>(janela)->reject();
    });
    vigia.start(0);
    relogio.start();
    abrir();
    m.picoMb = double(Medidas::picoMemoriaKb()) / 1024.0;
    return m;
}

void menu(Aplicacao &app, const char *item)
{
    app.frmRelvanta->acao(QLatin1String(item))->trigger();
}

// The client window's save: the client shown is changed and posted.
double salvarCliente(QWidget *janela)
{
    auto *cadastro = qobject_cast<TmstCadastro *>(janela);
    if (!cadastro)
        return -1;
    Dataset *clientes = cadastro->navPrincipal->dataSource()->dataset();
    if (!cadastro->navPrincipal->trigger(DataNavigator::Button::Edit))
        return -1;
    clientes->setValue(QStringLiteral("TX_BAIRRO"), QStringLiteral("Jardim das Acácias"));
    QElapsedTimer relogio;
    relogio.start();
    const bool gravado = cadastro->navPrincipal->trigger(DataNavigator::Button::Post);
    return gravado ? ms(relogio) : -1;
}

// The collection window on one debtor: chosen by the start of its code,
// selected, its debts listed.
double abrirDevedor(QWidget *janela)
{
    auto *cobranca = qobject_cast<TmovCobranca *>(janela);
    if (!cobranca)
        return -1;
    QElapsedTimer relogio;
    relogio.start();
    EscolhaPorPrefixo &codigo = *cobranca->escClienteCodigo;
    codigo.Procurar(QString::number(Devedor));
    if (!codigo.EscolherOferecido(0) || codigo.Chave() != Devedor)
        return -1;
    cobranca->Selecionar();
    cobranca->AbrirCliente();
    return ms(relogio);
}

int janela(const QString &pasta, const QString &nome)
{
    UserSetting::setStorePath(pasta + QStringLiteral("registro.ini"));
    Services::setPrompter(std::make_unique<Responde>());
    OpcoesSistema opcoes;
    opcoes.diretorioSistema = pasta;
    QElapsedTimer inicio;
    inicio.start();
    std::unique_ptr<Aplicacao> app = IniciarAplicacao(opcoes, false);
    const double partida = ms(inicio);
    app->dtmSistema->IdUsuarioAtual = 1;
    app->dtmSistema->ModuloAtual = TfrmRelvanta::ModuloRelvanta;
    app->frmRelvanta->AplicarDireitos();
    Aplicacao &a = *app;
    Medida m;
    if (nome == QLatin1String("clientes"))
        m = medirJanela(
            a, [&] { menu(a, "mnuClientes"); }, &salvarCliente);
    else if (nome == QLatin1String("potenciais"))
        m = medirJanela(a, [&] { menu(a, "mnuPotenciais"); }, {});
    else if (nome == QLatin1String("abertos"))
        m = medirJanela(a, [&] { menu(a, "mnuBaixaRecebimentos"); }, {});
    else if (nome == QLatin1String("baixa"))
        m = medirJanela(a, [&] { TcadAssinantesBaixa::Baixar(*a.dtmFiscaloria, Recebimento()); }, {});
    else if (nome == QLatin1String("cobranca"))
        m = medirJanela(
            a, [&] { menu(a, "mnuCobranca"); }, &abrirDevedor);
    else
        return 2;
    std::printf("%.3f %.3f %.3f %.1f %.1f %.1f\n", m.visivel, m.leituraFim, m.extra, m.picoMb, m.inicioMb, partida);
    std::fflush(stdout);
    std::_Exit(m.visivel > 0 ? 0 : 1);
}

// The floors: the same records read by their keys, directly.
double consulta(Connection &c, const QString &sql, const QVector<QVariant> &valores)
{
    double melhor = 1e12;
    for (int vez = 0; vez < 5; ++vez) {
        QElapsedTimer relogio;
        relogio.start();
        c.run(Connection::Mode::Read, [&](Connection::Work &w) {
            SqlStatement &st = w.statement(sql);
            st.bind(w.status, w.transaction, valores);
            Firebird::IResultSet *cursor = st.openCursor(w.status, w.transaction);
            while (cursor->fetchNext(&w.status, st.outputBuffer()) == Firebird::IStatus::RESULT_OK) { }
            cursor->close(&w.status);
            return true;
        });
        melhor = std::min(melhor, ms(relogio));
    }
    return melhor;
}

bool pisos(const QString &banco)
{
    Connection c;
    c.setErrorHandler([](const DatabaseError &e) { std::fprintf(stderr, "%s\n", qPrintable(e.text())); });
    ConnectionSettings cfg;
    cfg.location = banco;
    if (!c.open(cfg))
        return false;
    Devedor = c.selectRow(QStringLiteral("SELECT MAX(ID_CLIENTE) FROM FSC_CLIENTES")).value(0).toInt() / 2 + 1;
    const int conta = BancoRealista::PrimeiraConta + Devedor;
    const struct
    {
        const char *nome;
        QString sql;
        QVector<QVariant> valores;
    } casos[] = {
        { "50 primeiros clientes por nome", QStringLiteral("SELECT FIRST 50 * FROM FSC_CLIENTES ORDER BY TX_NOME"),
            {} },
        { "50 primeiros potenciais por nome", QStringLiteral("SELECT FIRST 50 * FROM CRM_POTENCIAIS ORDER BY TX_NOME"),
            {} },
        { "um recebimento pela chave", QStringLiteral("SELECT * FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO = ?"),
            { Recebimento() } },
        { "os recebimentos de um cliente",
            QStringLiteral("SELECT * FROM FSC_RECEBIMENTOS WHERE ID_CONTA_DEBITO = ? AND TP_RECEBIMENTO = 'R'"),
            { conta } },
        { "20 clientes começando pelo nome",
            QStringLiteral("SELECT FIRST 20 ID_CLIENTE, CD_CLIENTE, TX_NOME FROM FSC_CLIENTES "
                           "WHERE TX_NOME STARTING WITH ? ORDER BY TX_NOME"),
            { QStringLiteral("Mari") } },
        { "500 recebimentos em aberto por vencimento",
            QStringLiteral("SELECT FIRST 500 R.ID_RECEBIMENTO, R.DT_VENCIMENTO, R.CD_CREDITO, C.TX_NOME, "
                           "R.VL_DOCUMENTO FROM FSC_RECEBIMENTOS R JOIN FSC_CLIENTES C ON C.ID_PLANOCONTA = "
                           "R.ID_CONTA_DEBITO WHERE R.TP_RECEBIMENTO = 'R' AND R.TP_SITUACAO = 'A' AND "
                           "R.DT_RECEBIMENTO IS NULL ORDER BY R.DT_VENCIMENTO"),
            {} },
        { "contas de receita (lista)",
            QStringLiteral("SELECT * FROM FSC_PLANOCONTAS WHERE TP_CONTA = 'A' AND TP_GRUPO = 'R' AND "
                           "TP_SITUACAO = 'A' ORDER BY TX_TITULO"),
            {} },
    };
    for (const auto &caso : casos)
        std::printf("piso: %-42s %9.2f ms\n", caso.nome, consulta(c, caso.sql, caso.valores));
    return true;
}

QString prepararPasta(const QTemporaryDir &pasta, const QString &banco)
{
    const QString programa = pasta.path() + QLatin1Char('/');
    QFile ini(programa + QStringLiteral("sistema.ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write("[Dados]\r\nDir=" + banco.toLocal8Bit() + "\r\n[Sistema]\r\nAjustarDataHora=0\r\n");
    return programa;
}

int medir(const QString &banco, QStringList janelas)
{
    const struct
    {
        const char *nome;
        const char *titulo;
    } todas[] = { { "clientes", "Clientes (menu)" }, { "potenciais", "Potenciais (menu)" },
        { "baixa", "Baixa de Recebimentos (um recebimento)" }, { "abertos", "Recebimentos em Aberto (menu)" },
        { "cobranca", "Cobrança Telefônica (menu)" } };
    QTemporaryDir pasta;
    const QString programa = prepararPasta(pasta, QFileInfo(banco).absoluteFilePath());
    if (!pisos(banco))
        return 1;
    for (const auto &j : todas) {
        if (!janelas.isEmpty() && !janelas.contains(QLatin1String(j.nome)))
            continue;
        QList<QList<double>> vezes;
        for (int vez = 0; vez < 3; ++vez) {
            QProcess filho;
            filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            filho.start(QCoreApplication::applicationFilePath(),
                { QStringLiteral("--janela"), programa, QLatin1String(j.nome), QString::number(Devedor) });
            filho.waitForFinished(-1);
            const QStringList campos = QString::fromLocal8Bit(filho.readAllStandardOutput())
                                           .trimmed()
                                           .split(QLatin1Char('\n'))
                                           .last()
                                           .split(QLatin1Char(' '));
            if (filho.exitCode() != 0 || campos.size() != 6) {
                std::fprintf(stderr, "%s: a janela não abriu\n", j.nome);
                return 1;
            }
            QList<double> v;
            for (const QString &c : campos)
                v << c.toDouble();
            vezes << v;
        }
        // The median run by the time until visible.
        std::sort(vezes.begin(), vezes.end(), [](const auto &a, const auto &b) { return a[0] < b[0]; });
        const QList<double> &v = vezes[1];
        std::printf("%s: visível %.1f ms, leitura até %.1f ms, pico %.1f MB (%.1f MB antes de abrir; programa "
                    "iniciado em %.0f ms)",
            j.titulo, v[0], v[1], v[3], v[4], v[5]);
        if (v[2] >= 0)
            std::printf(", %s %.1f ms",
                QByteArray(j.nome) == "clientes" ? "gravar um cliente" : "um devedor selecionado e aberto", v[2]);
        std::printf("  [visível nas 3 vezes: %.1f / %.1f / %.1f ms]\n", vezes[0][0], vezes[1][0], vezes[2][0]);
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--janela")) {
        Devedor = args.value(4).toInt();
        return janela(args.value(2), args.value(3));
    }
    if (args.value(1) == QLatin1String("--criar")) {
        BancoRealista::Tamanho t;
        t.clientes = args.value(3, QStringLiteral("100000")).toInt();
        t.potenciais = t.clientes;
        t.recebimentos = args.value(4, QString::number(t.clientes * PorCliente)).toInt();
        return BancoRealista::Criar(args.value(2), t) ? 0 : 1;
    }
    if (args.size() < 2) {
        std::fprintf(stderr, "uso: bench_janelas --criar <banco> [clientes] [recebimentos] | <banco> [janela ...]\n");
        return 2;
    }
    return medir(args.value(1), args.mid(2));
}
