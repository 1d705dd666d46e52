#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// A return file cut into its records: lines ended by CR LF or LF (the last
// one may end without), every byte printable ASCII, every line as long as
// the first. Nothing else is accepted.
namespace Cnab {

struct LinhasArquivo
{
    QVector<QByteArray> linhas;
    QString erro; // "Linha 3: ..."
    int linhaErro = 0;
};

LinhasArquivo SepararLinhas(const QByteArray &bytes);

// "Linha 12: texto"
QString NaLinha(int linha, const QString &texto);

} // namespace Cnab
