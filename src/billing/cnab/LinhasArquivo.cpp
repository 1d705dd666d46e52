/*
 * Splits a return file's bytes into its records for the CNAB readers, stopping at the first line
 * that breaks a rule and reporting it with its 1-based number through NaLinha's "Linha N: ..."
 * text.
 */
#include "billing/cnab/LinhasArquivo.h"

namespace Cnab {

namespace {

LinhasArquivo Falha(int linha, const QString &texto)
{
    // A failure carries no lines, the full message and the bare line number, so callers can both
    // show the text and point at the line.
    return { {}, NaLinha(linha, texto), linha };
}

} // namespace

QString NaLinha(int linha, const QString &texto)
{
    return QStringLiteral("Linha %1: %2").arg(linha).arg(texto);
}

LinhasArquivo SepararLinhas(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return Falha(1, QStringLiteral("o arquivo está vazio."));
    LinhasArquivo resultado;
    qsizetype inicio = 0;
    while (inicio < bytes.size()) {
        // Every accepted line is appended before the next is cut, so the line being checked is
        // always one past the records kept so far.
        const int numero = int(resultado.linhas.size()) + 1;
        qsizetype fim = bytes.indexOf('\n', inicio);
        if (fim < 0)
            fim = bytes.size();
        qsizetype corte = fim;
        // Only a CR right before the LF is dropped: "AB\r\n" gives "AB". A CR anywhere else fails
        // the printable check below. The corte > inicio test keeps an empty line from reading
        // before its start.
        if (corte > inicio && bytes[corte - 1] == '\r')
            --corte;
        const QByteArray linha = bytes.mid(inicio, corte - inicio);
        for (qsizetype i = 0; i < linha.size(); ++i) {
            const uchar c = uchar(linha[i]);
            if (c < 32 || c > 126)
                return Falha(
                    numero, QStringLiteral("caractere inválido (código %1) na posição %2.").arg(int(c)).arg(i + 1));
        }
        // The first record sets the width. With a first record of 240 bytes and a third of 239,
        // the result is "Linha 3: o registro tem 239 caracteres; os demais têm 240.".
        if (!resultado.linhas.isEmpty() && linha.size() != resultado.linhas.first().size())
            return Falha(numero,
                QStringLiteral("o registro tem %1 caracteres; os demais têm %2.")
                    .arg(linha.size())
                    .arg(resultado.linhas.first().size()));
        resultado.linhas << linha;
        // A final LF leaves inicio equal to the size and ends the loop, so no empty last record is
        // added. An empty line in the middle fails the width check instead.
        inicio = fim + 1;
    }
    return resultado;
}

} // namespace Cnab
