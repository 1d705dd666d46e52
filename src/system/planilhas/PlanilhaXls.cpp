/*
 * Reads an .xls by running the reader program as a child process under resource limits and
 * decoding the binary records it writes to standard output. LeitorXls::ler starts the process and
 * keeps appending its output to m_buffer. consumir takes whole records from the front of that
 * buffer through Registros and registro, which pass cells to guardar; a partial record waits for
 * the next read. guardar builds the current row, closes it when a new row number arrives, and
 * charges cells, texts and progress to ControleLeituraPlanilha, which shares the limits and
 * m_planilha. The first error set through falhar is kept and ends the reading, and concluir
 * explains how the process ended when no end record arrived.
 */
#include "system/planilhas/PlanilhaXls.h"

#include "system/planilhas/ControleLeituraPlanilha.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTime>

#include <csignal>
#include <cstring>

#include <sys/resource.h>

namespace {

const QString NaoFoiPossivel = QStringLiteral("Não foi possível ler a planilha: %1");
const QString NomeLeitor = QStringLiteral("relvanta-leitor-xls");

// The records the reader writes (see leitorxls/main.cpp).
class Registros
{
public:
    // Holds the buffer by reference: the buffer must outlive the Registros and must not change
    // while it is read.
    explicit Registros(const QByteArray &dados)
        : m_dados(dados)
    {
    }
    bool cabe(qsizetype n) const { return m_pos + n <= m_dados.size(); }
    // Callers check cabe(sizeof(T)) first. memcpy lets the fields sit at any alignment, and they
    // are taken in this machine's byte order.
    template <typename T> T ler()
    {
        T v;
        std::memcpy(&v, m_dados.constData() + m_pos, sizeof v);
        m_pos += sizeof v;
        return v;
    }
    // mid() stops at the buffer's end, but m_pos still moves by n; callers check cabe(n) before
    // calling.
    QByteArray bytes(qsizetype n)
    {
        const QByteArray b = m_dados.mid(m_pos, n);
        m_pos += n;
        return b;
    }
    qsizetype posicao() const { return m_pos; }
    void voltar(qsizetype pos) { m_pos = pos; }

private:
    const QByteArray &m_dados;
    qsizetype m_pos = 0;
};

class LeitorXls
{
public:
    LeitorXls(const QString &caminho, const Planilha::Limites &limites)
        : m_caminho(caminho)
        , m_limites(limites)
        , m_controle(limites, m_planilha)
    {
    }
    Planilha ler();

private:
    // Takes the whole records of the buffer; false when the reading must stop.
    bool consumir();
    bool registro(Registros &r, char tipo);
    bool guardar(quint32 linha, quint16 coluna, const QVariant &valor);
    void fecharLinha();
    void concluir(QProcess &processo, bool esgotado);
    // Keeps only the first message; a later call leaves it as it is.
    void falhar(const QString &mensagem)
    {
        if (m_planilha.erro.isEmpty())
            m_planilha.erro = mensagem;
    }

    QString m_caminho;
    Planilha::Limites m_limites;
    Planilha m_planilha;
    ControleLeituraPlanilha m_controle;
    QByteArray m_buffer;
    // Row count from the 'D' record. It stays 0 until that record arrives, and while it is 0 no
    // progress is reported.
    quint32 m_linhas = 0;
    qint64 m_tamanho = 0; // of the file, for the progress
    // Starts at -1 so the first cell, even in row 0, opens a new row.
    qint64 m_linhaAtual = -1;
    Planilha::Linha m_linha;
    // Set by the end record 'F'. Without it the reading counts as ended early.
    bool m_fim = false;
};

// Text records carry a kind: 1 is an ISO date such as "2024-03-15", 2 is "2024-03-15 14:30:00", 3
// is "14:30:00", and anything else is plain text. A text that does not match its pattern gives an
// invalid value, which valorValido catches.
QVariant valorDoTexto(quint8 tipo, const QString &texto)
{
    switch (tipo) {
    case 1:
        return QDate::fromString(texto, Qt::ISODate);
    case 2:
        return QDateTime::fromString(texto, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case 3:
        return QTime::fromString(texto, QStringLiteral("HH:mm:ss"));
    default:
        return texto;
    }
}

// A date, date-time or time the library gave as a text that does not read.
bool valorValido(const QVariant &valor)
{
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return valor.toDate().isValid();
    case QMetaType::QDateTime:
        return valor.toDateTime().isValid();
    case QMetaType::QTime:
        return valor.toTime().isValid();
    default:
        return true;
    }
}

// A row with no stored cell is dropped. m_linha is reset either way, so the next row starts empty.
void LeitorXls::fecharLinha()
{
    if (!m_linha.isEmpty())
        m_planilha.linhas.append(std::move(m_linha));
    m_linha = {};
}

// Cells must come in non-decreasing row order and inside Excel's grid. A row number going back, or
// a position beyond the grid, stops the reading as an unexpected answer.
bool LeitorXls::guardar(quint32 linha, quint16 coluna, const QVariant &valor)
{
    if (qint64(linha) < m_linhaAtual || linha >= quint32(Planilha::MaximoLinhas) || coluna >= Planilha::MaximoColunas) {
        falhar(NaoFoiPossivel.arg(QStringLiteral("o leitor de .xls respondeu algo inesperado.")));
        return false;
    }
    if (qint64(linha) != m_linhaAtual) {
        fecharLinha();
        m_linhaAtual = linha;
        // Progress is the file size scaled by the share of rows passed: row 500 of 1000 in a 2 MB
        // file reports 1 MB.
        if (m_linhas > 0 && !m_controle.andamento(qint64(linha) * m_tamanho / m_linhas))
            return false;
    }
    // Growing the row to coluna + 1 charges every new position, including the empty ones before
    // the cell: a first cell in column D (3) charges 4 cells.
    if (m_linha.size() <= coluna) {
        if (!m_controle.celulas(coluna + 1 - m_linha.size()))
            return false;
        m_linha.resize(coluna + 1);
    }
    m_linha[coluna] = valor;
    return true;
}

// Returns false both when the reading must stop and when the record is not whole yet; consumir
// tells these apart through m_fim and erro.
bool LeitorXls::registro(Registros &r, char tipo)
{
    if (tipo == 'F') {
        m_fim = true;
        return false;
    }
    // A 'D' record holds the row count and a 16-bit field that is read and dropped.
    if (tipo == 'D') {
        if (!r.cabe(6))
            return false;
        m_linhas = r.ler<quint32>();
        r.ler<quint16>();
        return true;
    }
    // Every other record starts with its row and column.
    if (!r.cabe(6))
        return false;
    const quint32 linha = r.ler<quint32>();
    const quint16 coluna = r.ler<quint16>();
    // The row is clamped only to name the cell in messages; guardar still refuses the real value.
    const QString nome = Planilha::nomeCelula(int(qMin<quint32>(linha, Planilha::MaximoLinhas)), coluna);
    switch (tipo) {
    case 'X':
        falhar(QStringLiteral("Célula %1: o valor não pôde ser lido.").arg(nome));
        return false;
    case 'N':
        // If the double is not in the buffer yet, false with no error makes consumir wait for more
        // output.
        return r.cabe(8) && guardar(linha, coluna, r.ler<double>());
    case 'T': {
        if (!r.cabe(5))
            return false;
        const quint8 kind = r.ler<quint8>();
        const quint32 tamanho = r.ler<quint32>();
        // Counted before waiting for its bytes: a text beyond the budget is
        // refused without being taken in.
        if (!r.cabe(tamanho)) {
            // A character takes at most three bytes.
            if (qint64(tamanho) > m_limites.celulas * ControleLeituraPlanilha::CaracteresPorCelula * 3)
                m_controle.texto(tamanho);
            // Nothing is taken from the buffer here; consumir waits for more bytes unless an error
            // is now set.
            return false;
        }
        const QString texto = QString::fromUtf8(r.bytes(tamanho));
        // Only plain texts (kind 0) are charged to the text budget, by their UTF-16 length; date
        // and time texts are not.
        if (kind == 0 && !m_controle.texto(texto.size()))
            return false;
        const QVariant valor = valorDoTexto(kind, texto);
        if (!valorValido(valor)) {
            falhar(QStringLiteral("Célula %1: \"%2\" não é uma data válida.").arg(nome, texto));
            return false;
        }
        return guardar(linha, coluna, valor);
    }
    default:
        falhar(NaoFoiPossivel.arg(QStringLiteral("o leitor de .xls respondeu algo inesperado.")));
        return false;
    }
}

// Each call parses from the start of the buffer, and only the bytes up to the last whole record
// are removed. An 'N' record needs 1 + 6 + 8 = 15 bytes; with 10 in the buffer it is left for the
// next chunk.
bool LeitorXls::consumir()
{
    Registros r(m_buffer);
    qsizetype inteiro = 0; // the end of the last whole record
    while (r.cabe(1)) {
        const char tipo = r.ler<char>();
        if (!registro(r, tipo)) {
            // The end record or a set error stops the reading for good; any other false means the
            // record is still incomplete.
            if (m_fim || !m_planilha.ok())
                return false;
            break; // a record not whole yet
        }
        inteiro = r.posicao();
    }
    m_buffer.remove(0, inteiro);
    return true;
}

// Called only when no end record came and no error is set, to say why the output stopped.
void LeitorXls::concluir(QProcess &processo, bool esgotado)
{
    const int segundos = m_limites.segundosLeitorXls;
    if (esgotado) {
        falhar(NaoFoiPossivel.arg(QStringLiteral("a leitura passou do limite de %1 segundos.").arg(segundos)));
        return;
    }
    // On a crash exit the code reads the signal from exitCode. SIGXCPU and SIGKILL are reported as
    // the processor-time limit set in ler, since its soft and hard CPU limits end the child with
    // those signals.
    if (processo.exitStatus() == QProcess::CrashExit) {
        const int sinal = processo.exitCode();
        falhar(NaoFoiPossivel.arg(sinal == SIGXCPU || sinal == SIGKILL
                ? QStringLiteral("a leitura passou do limite de %1 segundos.").arg(segundos)
                : QStringLiteral("o leitor de .xls parou com uma falha (sinal %1).").arg(sinal)));
        return;
    }
    // Exit codes 2 and 3 are the reader's answers for an unreadable file and for memory running
    // out. Exit code 0 without the end record means the output stopped early.
    switch (processo.exitCode()) {
    case 0:
        if (!m_fim)
            falhar(NaoFoiPossivel.arg(QStringLiteral("o leitor de .xls terminou antes do fim da folha.")));
        return;
    case 2:
        falhar(QStringLiteral("A planilha está danificada ou num formato que o programa não lê."));
        return;
    case 3:
        falhar(NaoFoiPossivel.arg(QStringLiteral("a memória permitida à leitura (%1 MB) não bastou.")
                                      .arg(m_limites.memoriaLeitorXls / (1024 * 1024))));
        return;
    default:
        falhar(
            NaoFoiPossivel.arg(QStringLiteral("o leitor de .xls terminou com o código %1.").arg(processo.exitCode())));
    }
}

Planilha LeitorXls::ler()
{
    QProcess processo;
    processo.setProgram(PlanilhaXls::leitor());
    processo.setArguments({ m_caminho });
    // Only standard output is read; standard error is sent to the null device so it never needs
    // draining.
    processo.setStandardErrorFile(QProcess::nullDevice());
    const rlim_t memoria = rlim_t(m_limites.memoriaLeitorXls);
    const rlim_t segundos = rlim_t(m_limites.segundosLeitorXls);
    // Runs in the child before the reader starts. It caps the address space at memoriaLeitorXls
    // bytes and processor time at segundosLeitorXls seconds (soft), one more for the hard limit.
    // It also allows no core dump and no file growth.
    processo.setChildProcessModifier([memoria, segundos] {
        const rlimit semArquivos { 0, 0 };
        const rlimit espaco { memoria, memoria };
        const rlimit tempo { segundos, segundos + 1 };
        setrlimit(RLIMIT_AS, &espaco);
        setrlimit(RLIMIT_CPU, &tempo);
        setrlimit(RLIMIT_CORE, &semArquivos);
        setrlimit(RLIMIT_FSIZE, &semArquivos);
    });
    processo.start(QIODevice::ReadOnly);
    if (!processo.waitForStarted()) {
        falhar(
            NaoFoiPossivel.arg(QStringLiteral("o leitor de .xls (%1) não pôde ser iniciado.").arg(processo.program())));
        return m_planilha;
    }
    m_tamanho = QFileInfo(m_caminho).size();
    m_controle.iniciar(m_tamanho);
    // The process' clock time may pass its processor time (a slow disk);
    // twice that, and the reading is given up.
    QDeadlineTimer prazo(qint64(m_limites.segundosLeitorXls) * 2000 + 5000);
    bool esgotado = false;
    bool seguir = true;
    // Each pass waits at most a second for output, so cancelling and the deadline are looked at
    // regularly. terminou is sampled before reading, so output left after the child ends is taken
    // in one last pass. The loop also stops when consumir returns false (end record, error or
    // cancel).
    while (seguir) {
        const bool terminou = processo.state() == QProcess::NotRunning;
        // Only a wait that timed out with the child still running is measured against the
        // deadline. If the child ended meanwhile, the loop reads what is left and runs once more
        // with terminou true.
        if (!terminou && !processo.waitForReadyRead(int(qMin<qint64>(prazo.remainingTime(), 1000)))
            && processo.state() != QProcess::NotRunning) {
            esgotado = prazo.hasExpired();
            seguir = !esgotado;
        }
        m_buffer += processo.readAllStandardOutput();
        seguir = seguir && consumir() && !terminou;
    }
    // After the end record the child should exit by itself; it gets up to five seconds of the
    // remaining time.
    if (m_fim)
        processo.waitForFinished(int(qMin<qint64>(prazo.remainingTime(), 5000)));
    // A child still running, whether cancelled, failed, past the deadline or slow to exit, is
    // killed and waited for.
    if (processo.state() != QProcess::NotRunning) {
        processo.kill();
        processo.waitForFinished();
    }
    if (m_planilha.ok() && !m_fim)
        concluir(processo, esgotado);
    // The row being built is appended only when the reading ended without error.
    if (m_planilha.ok())
        fecharLinha();
    return m_planilha;
}

} // namespace

QString PlanilhaXls::leitor()
{
    const QString variavel = qEnvironmentVariable("RELVANTA_LEITOR_XLS");
    if (!variavel.isEmpty())
        return variavel;
    const QString programa = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    // Looks for the reader beside the executable first, then in the installed folder relative to
    // it; cleanPath normalises the joined path.
    for (const QString &pasta : QStringList { programa, programa + QStringLiteral(RELVANTA_LEITOR_INSTALADO "/") }) {
        const QString leitor = QDir::cleanPath(pasta + NomeLeitor);
        if (QFileInfo(leitor).isExecutable())
            return leitor;
    }
    // This last path is returned without checking it; if nothing runs there, ler reports that the
    // reader could not be started.
    return QStringLiteral(RELVANTA_PASTA_PROGRAMA "/") + NomeLeitor;
}

Planilha PlanilhaXls::ler(const QString &caminho, const Planilha::Limites &limites)
{
    return LeitorXls(caminho, limites).ler();
}
