#pragma once

#include <QByteArray>
#include <QString>

// Writes raw text to a receipt printer. The destination is a CUPS queue
// named as the printer is named in the cash account ("caixa1"), handed the
// bytes untouched ("lp -d caixa1 -o raw"); a destination that is a path
// ("/dev/usb/lp0", "/tmp/recibo.txt") is a device or file, appended to.
class SaidaImpressora
{
public:
    // False when nothing could be written: no destination, a queue the
    // spooler refused, a device or file that could not be opened or written.
    static bool Escrever(const QString &destino, const QByteArray &dados);

    static bool EhCaminho(const QString &destino);

private:
    static bool EscreverArquivo(const QString &caminho, const QByteArray &dados);
    static bool EscreverFila(const QString &fila, const QByteArray &dados);
};
