/*
 * Builds a FEBRABAN 240-byte remittance from a Remessa. It writes a file header, then a single lot
 * (its header, segments P and Q and optionally R for each title, and its trailer), then a file
 * trailer, each record followed by CR LF. One Valores table is filled first with the beneficiary's
 * values and then overwritten title by title. Each record is formatted from the bank's layout
 * (Campos240), which picks the names it needs. The bank's completar hook runs after the generic
 * values, once for the file and once per title, so it can replace any of them. Escritor numbers
 * the records and stops at the first refusal, prefixing where it happened.
 */
#include "billing/cnab/Febraban240.h"

#include "funcoes/uFuncoes.h"

namespace Cnab {

namespace {

QString TipoInscricao(const QString &documento)
{
    // Eleven digits after stripping non-digits give "1", and any other length gives "2".
    // "123.456.789-01" yields "1", and a 14-digit document yields "2".
    return SomenteNumeros(documento).size() == 11 ? QStringLiteral("1") : QStringLiteral("2");
}

Valores ValoresBeneficiario(const Remessa &r, const Banco240 &banco)
{
    const Beneficiario &b = r.beneficiario;
    // Every record's layout reads from this one table, so names a layout does not use are ignored.
    // codigoArquivo "1" here is the counterpart of the "2" the 240 return reader requires.
    return {
        { QStringLiteral("banco"), QString::fromLatin1(banco.codigo) },
        { QStringLiteral("nomeBanco"), QString::fromLatin1(banco.nome) },
        { QStringLiteral("agencia"), SomenteNumeros(b.agencia) },
        { QStringLiteral("agenciaDv"), b.agenciaDv },
        { QStringLiteral("conta"), SomenteNumeros(b.conta) },
        { QStringLiteral("contaDv"), b.contaDv },
        { QStringLiteral("convenio"), b.convenio },
        { QStringLiteral("carteira"), b.carteira },
        { QStringLiteral("variacaoCarteira"), b.variacaoCarteira },
        { QStringLiteral("nomeEmpresa"), b.nome },
        { QStringLiteral("tipoInscricao"), TipoInscricao(b.documento) },
        { QStringLiteral("inscricao"), SomenteNumeros(b.documento) },
        { QStringLiteral("geracao"), r.geracao },
        { QStringLiteral("hora"), r.hora },
        { QStringLiteral("sequencia"), qint64(r.sequencia) },
        { QStringLiteral("codigoArquivo"), QStringLiteral("1") },
        { QStringLiteral("operacao"), QStringLiteral("R") },
    };
}

// The instructions of one title, as FEBRABAN codes them.
void Instrucoes(const TituloRemessa &t, Valores &v)
{
    const Money zero;
    // Interest gives code "1" with a date the day after the due date. No interest gives "3" and a
    // null date, which is written as zeros.
    const bool juros = t.jurosPorDia > zero;
    v[QStringLiteral("codigoJuros")] = QString::fromLatin1(juros ? "1" : "3");
    v[QStringLiteral("dataJuros")] = juros ? t.vencimento.addDays(1) : QDate();
    v[QStringLiteral("juros")] = t.jurosPorDia;
    const bool desconto = t.desconto > zero;
    v[QStringLiteral("codigoDesconto")] = QString::fromLatin1(desconto ? "1" : "0");
    v[QStringLiteral("dataDesconto")] = desconto ? t.dataDesconto : QDate();
    v[QStringLiteral("desconto")] = t.desconto;
    // The protest and write-off codes depend only on their day counts being positive, and the
    // counts are written either way.
    v[QStringLiteral("codigoProtesto")] = QString::fromLatin1(t.diasProtesto > 0 ? "1" : "3");
    v[QStringLiteral("diasProtesto")] = qint64(t.diasProtesto);
    v[QStringLiteral("codigoBaixa")] = QString::fromLatin1(t.diasBaixa > 0 ? "1" : "0");
    v[QStringLiteral("diasBaixa")] = qint64(t.diasBaixa);
    const bool multa = t.multa > zero;
    v[QStringLiteral("codigoMulta")] = QString::fromLatin1(multa ? "1" : "0");
    // The fine date is the title's own date when it is valid, otherwise the day after the due
    // date.
    v[QStringLiteral("dataMulta")] = multa ? (t.dataMulta.isValid() ? t.dataMulta : t.vencimento.addDays(1)) : QDate();
    v[QStringLiteral("multa")] = t.multa;
}

void ValoresTitulo(const TituloRemessa &t, const Banco240 &banco, Valores &v)
{
    // movimentos is indexed by the enum's integer value, so the bank's table needs an entry for
    // every movement.
    v[QStringLiteral("movimento")] = QString::fromLatin1(banco.movimentos[int(t.movimento)]);
    v[QStringLiteral("nossoNumero")] = t.nossoNumero;
    v[QStringLiteral("seuNumero")] = t.seuNumero;
    v[QStringLiteral("idRecebimento")] = t.idRecebimento;
    v[QStringLiteral("vencimento")] = t.vencimento;
    v[QStringLiteral("valor")] = t.valor;
    v[QStringLiteral("emissao")] = t.emissao;
    Instrucoes(t, v);
    const Pagador &p = t.pagador;
    v[QStringLiteral("tipoInscricaoPagador")] = TipoInscricao(p.documento);
    v[QStringLiteral("inscricaoPagador")] = SomenteNumeros(p.documento);
    v[QStringLiteral("nomePagador")] = p.nome;
    v[QStringLiteral("endereco")] = p.endereco;
    v[QStringLiteral("bairro")] = p.bairro;
    v[QStringLiteral("cep")] = SomenteNumeros(p.cep);
    v[QStringLiteral("cidade")] = p.cidade;
    v[QStringLiteral("uf")] = p.uf;
}

// Writes records one after the other, numbering them, until one fails.
struct Escritor
{
    const Banco240 &banco;
    Valores valores;
    QByteArray bytes;
    QString erro;
    int registrosLote = 0;
    int registrosArquivo = 0;

    void escrever(Registro240 registro, const char *tipo, const QString &onde)
    {
        if (!erro.isEmpty())
            return;
        // Only tipoRegistro changes per record here. Every other value stays in the shared table
        // across records and titles until it is overwritten.
        valores[QStringLiteral("tipoRegistro")] = QString::fromLatin1(tipo);
        QString falha;
        const QByteArray r = EscreverRegistro(Campos240(banco, registro), 240, valores, &falha);
        if (!falha.isEmpty()) {
            erro = onde + falha;
            return;
        }
        // Only records that formatted successfully are appended and counted.
        bytes += r + "\r\n";
        ++registrosArquivo;
    }
    void detalhe(Registro240 registro, const QString &onde)
    {
        // Detail numbers run through the lot, counting segments: two titles with P and Q get 1 to
        // 4.
        valores[QStringLiteral("registro")] = qint64(++registrosLote);
        escrever(registro, "3", onde);
    }
};

} // namespace

ArquivoGerado GerarRemessa240(const Remessa &remessa, const Banco240 &banco)
{
    // This is checked before anything is written, so a missing agreement yields only this message.
    if (banco.exigeConvenio && remessa.beneficiario.convenio.trimmed().isEmpty())
        return { {}, {}, QStringLiteral("Informe o convênio da conta no banco %1.").arg(QLatin1String(banco.codigo)) };
    Escritor e { banco, ValoresBeneficiario(remessa, banco), {}, {} };
    if (banco.completar)
        banco.completar(remessa, nullptr, e.valores);
    // The lot field is "0000" for the file header, "0001" for every record of the single lot and
    // "9999" for the file trailer.
    e.valores[QStringLiteral("lote")] = QStringLiteral("0000");
    e.escrever(Registro240::HeaderArquivo, "0", QStringLiteral("Cabeçalho do arquivo: "));
    e.valores[QStringLiteral("lote")] = QStringLiteral("0001");
    e.escrever(Registro240::HeaderLote, "1", QStringLiteral("Cabeçalho do lote: "));
    Money total;
    for (const TituloRemessa &t : remessa.titulos) {
        ValoresTitulo(t, banco, e.valores);
        if (banco.completar)
            banco.completar(remessa, &t, e.valores);
        // The title is named by seuNumero, or by nossoNumero when seuNumero is empty.
        const QString onde = QStringLiteral("Título %1: ").arg(t.seuNumero.isEmpty() ? t.nossoNumero : t.seuNumero);
        e.detalhe(Registro240::SegmentoP, onde);
        e.detalhe(Registro240::SegmentoQ, onde);
        if (banco.segmentoR)
            e.detalhe(Registro240::SegmentoR, onde);
        total += t.valor;
    }
    // The lot count is its detail segments plus its header and trailer: three titles with P and Q
    // give 6 + 2 = 8.
    e.valores[QStringLiteral("quantidadeRegistros")] = qint64(e.registrosLote + 2);
    e.valores[QStringLiteral("quantidadeTitulos")] = qint64(remessa.titulos.size());
    e.valores[QStringLiteral("valorTotal")] = total;
    e.escrever(Registro240::TrailerLote, "5", QStringLiteral("Rodapé do lote: "));
    e.valores[QStringLiteral("lote")] = QStringLiteral("9999");
    e.valores[QStringLiteral("quantidadeLotes")] = qint64(1);
    // The file count is every record written so far plus this trailer. Three titles with P and Q
    // give 1 + 1 + 6 + 1 + 1 = 10.
    e.valores[QStringLiteral("quantidadeRegistros")] = qint64(e.registrosArquivo + 1);
    e.escrever(Registro240::TrailerArquivo, "9", QStringLiteral("Rodapé do arquivo: "));
    // After any refusal, the result carries only the message and no bytes or name.
    if (!e.erro.isEmpty())
        return { {}, {}, e.erro };
    return { e.bytes, NomeArquivo(banco.nomeArquivo, remessa.geracao, remessa.sequencia), {} };
}

} // namespace Cnab
