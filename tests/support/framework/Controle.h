#pragma once
#include <QLatin1String>
#include <QObject>
#include <QtGlobal>

// The named control inside a window; a test cannot go on without it.
template <class T> T *Controle(const QObject *janela, const char *nome)
{
    T *controle = janela->findChild<T *>(QLatin1String(nome));
    if (!controle)
        qFatal("%s não encontrado", nome);
    return controle;
}
