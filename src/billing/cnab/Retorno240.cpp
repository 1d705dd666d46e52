/*
 * Reads a CNAB 240 return file from its split lines into a Retorno: a file header, lots of paired
 * T and U segments, and a file trailer. Leitura240 walks the lines in order and checks each one's
 * bank code against the header and its record type against what may come next. It reads fields by
 * name through Leitor, using the layout of the bank the header names. Lot and file trailers are
 * checked against the counts and sums of what was read. Every fault throws a Falha with its line,
 * which LerRetorno240 turns into the "Linha N: ..." message.
 */
#include "billing/cnab/Febraban240.h"
#include "billing/cnab/LinhasArquivo.h"

namespace Cnab {

namespace {

struct Falha
{
    int linha;
    QString texto;
};

QString TextoCodigo(const QVector<Codigo> &tabela, const QString &codigo)
{
    for (const Codigo &c : tabela)
        if (codigo == QLatin1String(c.codigo))
            return QString::fromUtf8(c.texto);
    return {};
}

const Codigo *AcharCodigo(const QVector<Codigo> &tabela, const QString &codigo)
{
    for (const Codigo &c : tabela)
        if (codigo == QLatin1String(c.codigo))
            return &c;
    return nullptr;
}

// One record with its bank's fields, read field by field; the first fault
// is thrown as a Falha naming the line.
class Leitor
{
public:
    // The record is held by reference, so a Leitor is valid only while its line lives. Here the
    // lines outlive the whole reading.
    Leitor(const Banco240 &banco, const QByteArray &registro, Registro240 tipo, int linha)
        : m_campos(Campos240(banco, tipo))
        , m_registro(registro)
        , m_linha(linha)
    {
    }
    QString texto(const char *nome) const { return Texto(m_registro, campo(nome)); }
    qint64 numero(const char *nome) const
    {
        const std::optional<qint64> n = Numero(m_registro, campo(nome));
        if (!n)
            invalido(nome);
        // invalido never returns, so *n is reached only when there is a value.
        return *n;
    }
    Money dinheiro(const char *nome) const
    {
        const std::optional<Money> m = Dinheiro(m_registro, campo(nome));
        if (!m)
            invalido(nome);
        return *m;
    }
    // Dates never throw: a field that does not parse is a null date.
    QDate data(const char *nome) const { return Data(m_registro, campo(nome)); }

private:
    const Campo &campo(const char *nome) const
    {
        const Campo *c = AcharCampo(m_campos, nome);
        // Field names come from this file's code. A name the layout lacks trips the assertion only
        // in debug builds.
        Q_ASSERT(c);
        return *c;
    }
    [[noreturn]] void invalido(const char *nome) const
    {
        throw Falha { m_linha,
            QStringLiteral("valor inválido no campo %1 (%2): \"%3\".")
                .arg(QLatin1String(nome), Posicoes(campo(nome)), QString::fromLatin1(Bruto(m_registro, campo(nome)))) };
    }
    QVector<Campo> m_campos;
    const QByteArray &m_registro;
    int m_linha;
};

// The reasons of a title's occurrence, from the codes of positions 214 to 223.
QString Motivo(const Banco240 &banco, Situacao situacao, const QString &codigos, const QString &ocorrencia)
{
    // A refused title uses the bank's refusal reasons, or FEBRABAN's when the bank has none. Every
    // other situation uses the write-off reasons.
    const QVector<Codigo> &tabela = situacao == Situacao::Recusado
        ? (banco.motivosRecusa.isEmpty() ? MotivosRecusaFebraban() : banco.motivosRecusa)
        : MotivosBaixaFebraban();
    QStringList textos;
    if (situacao == Situacao::Recusado || situacao == Situacao::Baixado) {
        // Codes are read two characters at a time: "0312  " gives "03" and "12". "00" and blank
        // pairs are skipped, and a lone last character is ignored.
        for (int i = 0; i + 2 <= codigos.size(); i += 2) {
            const QString c = codigos.mid(i, 2);
            if (c == QLatin1String("00") || c.trimmed().isEmpty())
                continue;
            const QString t = TextoCodigo(tabela, c);
            textos << (t.isEmpty() ? QStringLiteral("Motivo %1").arg(c) : QStringLiteral("%1 - %2").arg(c, t));
        }
    }
    // When no reason is found, the occurrence's own text stands in.
    return textos.isEmpty() ? ocorrencia : textos.join(QStringLiteral("; "));
}

class Leitura240
{
public:
    Leitura240(const QVector<QByteArray> &linhas)
        : m_linhas(linhas)
    {
    }
    Retorno ler();

private:
    // The record type is at position 8 and the bank code at positions 1 to 3.
    char tipo(int i) const { return m_linhas[i][7]; }
    QString banco(int i) const { return QString::fromLatin1(m_linhas[i].left(3)); }
    Leitor leitor(int i, Registro240 r) const { return Leitor(*m_banco, m_linhas[i], r, i + 1); }
    void cabecalho();
    int lote(int i);
    void titulo(int t, int u, Money &soma);
    void conferir(int i, const char *esperado);

    const QVector<QByteArray> &m_linhas;
    const Banco240 *m_banco = nullptr;
    Retorno m_retorno;
};

void Leitura240::conferir(int i, const char *esperado)
{
    if (banco(i) != m_retorno.banco)
        throw Falha { i + 1, QStringLiteral("o banco %1 não é o do cabeçalho (%2).").arg(banco(i), m_retorno.banco) };
    // esperado lists the allowed types as single characters. split(QString()) breaks it into
    // characters for the message, so "15" is shown as "1 ou 5".
    if (!QByteArray(esperado).contains(tipo(i)))
        throw Falha { i + 1,
            QStringLiteral("registro do tipo \"%1\" fora de ordem (esperado: %2).")
                .arg(QString(QLatin1Char(tipo(i))),
                    QString::fromLatin1(esperado).split(QString(), Qt::SkipEmptyParts).join(QStringLiteral(" ou "))) };
}

void Leitura240::cabecalho()
{
    // The header must come first. Its bank code chooses the layout used for every later line.
    if (tipo(0) != '0')
        throw Falha { 1, QStringLiteral("o arquivo não começa pelo cabeçalho do arquivo (registro 0).") };
    m_banco = Banco240PorCodigo(banco(0));
    if (!m_banco)
        throw Falha { 1, QStringLiteral("o banco %1 não é lido no layout CNAB 240.").arg(banco(0)) };
    const Leitor h = leitor(0, Registro240::HeaderArquivo);
    // Only codigoArquivo "2" is accepted as a return.
    if (h.texto("codigoArquivo") != QLatin1String("2"))
        throw Falha { 1, QStringLiteral("o arquivo não é um retorno (é uma remessa ou outro arquivo).") };
    m_retorno.layout = Layout::Cnab240;
    m_retorno.banco = banco(0);
    m_retorno.agencia = h.texto("agencia");
    m_retorno.conta = h.texto("conta");
    m_retorno.convenio = h.texto("convenio");
    m_retorno.sequencia = int(h.numero("sequencia"));
    m_retorno.geracao = h.data("geracao");
}

void Leitura240::titulo(int t, int u, Money &soma)
{
    const Leitor lt = leitor(t, Registro240::SegmentoT);
    const Leitor lu = leitor(u, Registro240::SegmentoU);
    TituloRetorno titulo;
    titulo.linha = t + 1;
    titulo.nossoNumero = lt.texto("nossoNumero");
    titulo.seuNumero = lt.texto("seuNumero");
    titulo.idRecebimento = lt.texto("idRecebimento");
    titulo.codigoOcorrencia = lt.texto("movimento");
    // The bank's occurrence table is used, or FEBRABAN's when the bank has none. An unknown code
    // gives Situacao::Outra and the text "Ocorrência XX".
    const QVector<Codigo> &ocorrencias = m_banco->ocorrencias.isEmpty() ? OcorrenciasFebraban() : m_banco->ocorrencias;
    const Codigo *oc = AcharCodigo(ocorrencias, titulo.codigoOcorrencia);
    titulo.situacao = oc ? oc->situacao : Situacao::Outra;
    const QString textoOcorrencia
        = oc ? QString::fromUtf8(oc->texto) : QStringLiteral("Ocorrência %1").arg(titulo.codigoOcorrencia);
    titulo.motivo = Motivo(*m_banco, titulo.situacao, lt.texto("motivos"), textoOcorrencia);
    titulo.vencimento = lt.data("vencimento");
    titulo.valorTitulo = lt.dinheiro("valor");
    titulo.tarifa = lt.dinheiro("tarifa");
    titulo.juros = lu.dinheiro("juros");
    titulo.desconto = lu.dinheiro("desconto");
    titulo.abatimento = lu.dinheiro("abatimento");
    titulo.valorPago = lu.dinheiro("valorPago");
    titulo.valorLiquido = lu.dinheiro("valorLiquido");
    titulo.dataOcorrencia = lu.data("dataOcorrencia");
    titulo.dataCredito = lu.data("dataCredito");
    // Only the title's face value is summed, since that is what the lot trailer's total is
    // compared with.
    soma += titulo.valorTitulo;
    m_retorno.titulos << titulo;
}

// Reads the lot starting at line i; returns the line after its trailer.
int Leitura240::lote(int i)
{
    const int inicio = i;
    // The lot number is at positions 4 to 7, and every detail must repeat it.
    const QString numero = QString::fromLatin1(m_linhas[i].mid(3, 4));
    int titulos = 0;
    Money soma;
    const auto doLote = [&](int j) {
        conferir(j, "3");
        if (QString::fromLatin1(m_linhas[j].mid(3, 4)) != numero)
            throw Falha { j + 1,
                QStringLiteral("o registro não é do lote %1 aberto na linha %2.").arg(numero).arg(inicio + 1) };
    };
    // Details run until a type 5 record. Segments other than T and U pass the lot checks and are
    // then skipped. A T must be followed immediately by its U.
    for (++i; i < m_linhas.size() && tipo(i) != '5'; ++i) {
        doLote(i);
        const char segmento = m_linhas[i][13];
        if (segmento == 'U')
            throw Falha { i + 1, QStringLiteral("segmento U sem o segmento T antes dele.") };
        if (segmento != 'T')
            continue;
        if (i + 1 >= m_linhas.size() || tipo(i + 1) != '3' || m_linhas[i + 1][13] != 'U')
            throw Falha { i + 1, QStringLiteral("segmento T sem o segmento U depois dele.") };
        doLote(i + 1);
        titulo(i, i + 1, soma);
        ++titulos;
        // This step and the loop's ++i together skip past the U just read.
        ++i;
    }
    if (i >= m_linhas.size())
        throw Falha { int(m_linhas.size()), QStringLiteral("o arquivo termina sem o rodapé do lote (registro 5).") };
    conferir(i, "5");
    const Leitor r = leitor(i, Registro240::TrailerLote);
    const qint64 registros = r.numero("quantidadeRegistros");
    // The count includes the lot's header and trailer. A header at index 1 and a trailer at index
    // 6 give 6.
    if (registros != i - inicio + 1)
        throw Falha { i + 1,
            QStringLiteral("o rodapé do lote diz %1 registros; o lote tem %2.").arg(registros).arg(i - inicio + 1) };
    const qint64 quantidade = r.numero("quantidadeTitulos");
    const Money total = r.dinheiro("valorTotal");
    // Quantity and total are checked only when the trailer gives either one as non-zero, so a
    // trailer with both zero is accepted.
    if ((quantidade != 0 || total != Money()) && quantidade != titulos)
        throw Falha { i + 1,
            QStringLiteral("o rodapé do lote diz %1 títulos; o lote tem %2.").arg(quantidade).arg(titulos) };
    if ((quantidade != 0 || total != Money()) && total != soma)
        throw Falha { i + 1,
            QStringLiteral("o rodapé do lote soma %1; os títulos do lote somam %2.")
                .arg(total.toDisplayString(2), soma.toDisplayString(2)) };
    // The trailer's figures are added up. Whenever they were checked, they equal what was read.
    m_retorno.quantidadeTitulos += int(quantidade);
    m_retorno.valorTotal += total;
    return i + 1;
}

Retorno Leitura240::ler()
{
    cabecalho();
    int i = 1;
    int lotes = 0;
    // Each lot must begin with a lot header (type 1), and lots continue until the type 9 record.
    while (i < m_linhas.size() && tipo(i) != '9') {
        conferir(i, "1");
        i = lote(i);
        ++lotes;
    }
    if (i >= m_linhas.size())
        throw Falha { int(m_linhas.size()), QStringLiteral("o arquivo termina sem o rodapé do arquivo (registro 9).") };
    conferir(i, "9");
    const Leitor r = leitor(i, Registro240::TrailerArquivo);
    if (r.numero("quantidadeLotes") != lotes)
        throw Falha { i + 1,
            QStringLiteral("o rodapé do arquivo diz %1 lotes; o arquivo tem %2.")
                .arg(r.numero("quantidadeLotes"))
                .arg(lotes) };
    // The file count is every line up to and including the trailer, i + 1.
    if (r.numero("quantidadeRegistros") != i + 1)
        throw Falha { i + 1,
            QStringLiteral("o rodapé do arquivo diz %1 registros; o arquivo tem %2.")
                .arg(r.numero("quantidadeRegistros"))
                .arg(i + 1) };
    // Any line after the file trailer is refused.
    if (i + 1 < m_linhas.size())
        throw Falha { i + 2, QStringLiteral("registro depois do rodapé do arquivo.") };
    return m_retorno;
}

} // namespace

LeituraRetorno LerRetorno240(const QVector<QByteArray> &linhas)
{
    try {
        return { Leitura240(linhas).ler(), {}, 0 };
    } catch (const Falha &f) {
        // Only Falha is caught. The result then has an empty Retorno, the message and the line.
        return { {}, NaLinha(f.linha, f.texto), f.linha };
    }
}

} // namespace Cnab
