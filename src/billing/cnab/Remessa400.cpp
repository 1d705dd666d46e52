/*
 * Builds a CNAB 400 remittance: a header, one detail per title plus a fine record when the bank
 * defines one and the title has a fine, and a trailer. Each record is 400 bytes followed by CR LF,
 * and "sequencial" numbers the records from 1. Values come from the shared helpers and the bank's
 * completar hook, and only the first formatting failure is kept.
 */
#include "billing/cnab/Cnab400.h"

#include "billing/cnab/ValoresRemessa.h"

namespace Cnab {

ArquivoGerado GerarRemessa400(const Remessa &remessa, const Banco400 &banco)
{
    if (banco.exigeConvenio && remessa.beneficiario.convenio.trimmed().isEmpty())
        return { {}, {}, QStringLiteral("Informe o convênio da conta no banco %1.").arg(QLatin1String(banco.codigo)) };
    Valores valores = ValoresBeneficiario(remessa, banco.codigo, banco.nome);
    if (banco.completar)
        banco.completar(remessa, nullptr, valores);
    QByteArray bytes;
    // The reserve covers the largest file: two records per title plus header and trailer, at 402
    // bytes each.
    bytes.reserve((remessa.titulos.size() * 2 + 2) * 402);
    QString erro;
    qint64 registros = 0;
    const auto escrever = [&](const QVector<Campo> &campos, const QString &onde) {
        if (!erro.isEmpty())
            return;
        // The number is taken before formatting, so it always matches the record's position in the
        // file.
        valores[QLatin1String("sequencial")] = ++registros;
        QString falha;
        const QByteArray r = EscreverRegistro(campos, 400, valores, &falha);
        if (!falha.isEmpty())
            erro = onde + falha;
        bytes += r + "\r\n";
    };
    escrever(banco.header, QStringLiteral("Cabeçalho do arquivo: "));
    // Titles are checked only after the header is written. The first problem is returned as it is,
    // without the "Título" prefix, and nothing else is produced.
    for (const TituloRemessa &t : remessa.titulos)
        if (const QString problema = ProblemaTitulo(t); !problema.isEmpty())
            return { {}, {}, problema };
    for (const TituloRemessa &t : remessa.titulos) {
        ValoresTitulo(t, banco.movimentos[int(t.movimento)], valores);
        if (banco.completar)
            banco.completar(remessa, &t, valores);
        const QString onde = QStringLiteral("Título %1: ").arg(t.seuNumero.isEmpty() ? t.nossoNumero : t.seuNumero);
        escrever(banco.detalhe, onde);
        // The fine record is written only when the bank's layout has one and the fine is above
        // zero.
        if (!banco.multa.isEmpty() && t.multa > Money())
            escrever(banco.multa, onde);
    }
    escrever(banco.trailer, QStringLiteral("Rodapé do arquivo: "));
    if (!erro.isEmpty())
        return { {}, {}, erro };
    return { bytes, NomeArquivo(banco.nomeArquivo, remessa.geracao, remessa.sequencia), {} };
}

} // namespace Cnab
