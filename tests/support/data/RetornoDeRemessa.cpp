/*
 * Writes a CNAB 240 return file answering a remittance. It gathers the remittance's segment P
 * lines and gives each occurrence a T and a U detail record, copying fields from the matching P.
 * These records are wrapped in a file header, a lot header, a lot trailer and a file trailer, and
 * the lines are joined with CRLF. The helpers pad numbers, format dates and place or read texts at
 * 1-based positions of a 240-byte record.
 */
#include "support/data/RetornoDeRemessa.h"

#include <QList>

namespace RetornoDeRemessa {

namespace {

// Pads with leading zeros: 42 at width 5 gives "00042". A number longer than the width is not cut,
// so it would make the record longer.
QByteArray Numero(qint64 n, int largura)
{
    return QByteArray::number(n).rightJustified(largura, '0');
}

QByteArray Dia(const QDate &d)
{
    return d.toString(QStringLiteral("ddMMyyyy")).toLatin1();
}

// A record of 240 blanks with each text at its 1-based position.
QByteArray Registro(std::initializer_list<std::pair<int, QByteArray>> pedacos)
{
    QByteArray r(240, ' ');
    for (const auto &[posicao, texto] : pedacos)
        r.replace(posicao - 1, texto.size(), texto);
    return r;
}

QByteArray Em(const QByteArray &registro, int posicao, int largura)
{
    return registro.mid(posicao - 1, largura);
}

} // namespace

QByteArray Gerar(const QByteArray &remessa, const QList<Ocorrencia> &ocorrencias, int sequencia, const QDate &geracao)
{
    const QList<QByteArray> linhas = remessa.split('\n');
    const QByteArray header = linhas.value(0).trimmed();
    const QByteArray banco = header.left(3);
    QList<QByteArray> segmentosP;
    for (const QByteArray &l : linhas)
        if (l.size() >= 240 && l.at(7) == '3' && l.at(13) == 'P')
            segmentosP << l.left(240);
    QList<QByteArray> detalhes;
    qint64 total = 0;
    int titulos = 0;
    for (int i = 0; i < ocorrencias.size(); ++i) {
        const Ocorrencia &o = ocorrencias.at(i);
        // The i-th occurrence answers the i-th P. Extra occurrences fall back to the first P, or
        // to an empty record when the remittance has none.
        const QByteArray p = segmentosP.value(i, segmentosP.value(0));
        const qint64 valor = o.valor >= 0 ? o.valor : Em(p, 86, 15).toLongLong();
        // Only movement "06" carries a payment. By default it is value + interest - discount, so
        // 10000 + 200 - 50 gives 10150 cents.
        const qint64 pago = o.movimento != "06" ? 0 : o.pago >= 0 ? o.pago : valor + o.juros - o.desconto;
        // A title of the bank's own echoes no key of the program's.
        const bool proprio = o.nossoNumero.isEmpty();
        const QByteArray nosso = proprio ? Em(p, 38, 20) : o.nossoNumero.leftJustified(20, ' ');
        const QByteArray inicio = banco
            + "0001"
              "3";
        // The sequence number counts T and U records together, so T records take 1, 3, 5 and so
        // on. The position-106 field copies the title's own text only when the title is the
        // program's.
        detalhes << Registro({ { 1, inicio + Numero(detalhes.size() + 1, 5) + "T " + o.movimento },
            { 18, Em(p, 18, 20) }, { 38, nosso }, { 58, "1" }, { 59, Em(p, 63, 15) }, { 74, Em(p, 78, 8) },
            { 82, Numero(valor, 15) }, { 97, banco }, { 106, proprio ? Em(p, 196, 25) : QByteArray() }, { 131, "09" },
            { 199, Numero(o.tarifa, 15) }, { 214, o.motivos } });
        // The U record carries amounts only for payments: interest, discount, two zeros, the
        // amount paid, the net amount (paid minus fee), two zeros, then the occurrence and credit
        // dates.
        const QByteArray valores = o.movimento != "06"
            ? QByteArray()
            : Numero(o.juros, 15) + Numero(o.desconto, 15) + Numero(0, 15) + Numero(0, 15) + Numero(pago, 15)
                + Numero(pago - o.tarifa, 15) + Numero(0, 15) + Numero(0, 15) + Dia(o.data) + Dia(o.credito);
        detalhes << Registro({ { 1, inicio + Numero(detalhes.size() + 1, 5) + "U " + o.movimento }, { 18, valores } });
        ++titulos;
        total += valor;
    }
    QList<QByteArray> todas;
    todas << Registro({ { 1, banco + "00000" }, { 18, Em(header, 18, 55) },
        { 143, "2" + Dia(geracao) + "080000" + Numero(sequencia, 6) } });
    todas << Registro({ { 1, banco + "00011T01" }, { 18, "2" } });
    todas << detalhes;
    // The lot's record count is the details plus the lot header and the lot trailer, so 2
    // occurrences give 4 details and a count of 6.
    todas << Registro(
        { { 1, banco + "00015" }, { 18, Numero(detalhes.size() + 2, 6) + Numero(titulos, 6) + Numero(total, 17) } });
    // The file trailer declares one lot and counts every record including itself; with 2
    // occurrences that is 7 + 1 = 8.
    todas << Registro({ { 1, banco + "99999" }, { 18, "000001" + Numero(todas.size() + 1, 6) } });
    return todas.join("\r\n") + "\r\n";
}

} // namespace RetornoDeRemessa
