/*
 * Declares the segments window. Its menu item and texts are public, shared by the file dialog and
 * the progress window.
 */
#pragma once

#include "janelas/registros/ucadRegistro.h"

class QAction;

// The segments: a "Ferramentas" menu loads descriptions from a text file.
class TcadSegmentos : public TcadRegistro
{
    Q_OBJECT
public:
    TcadSegmentos(const DescritorRegistro &descritor, const QList<QObject *> &modulos, QWidget *parent = nullptr);

    QAction *mnuImportarSegmentos;

    static inline const QString Titulo = QStringLiteral("Importar Segmentos");
    // The filter is written as description, "|", pattern, the form passed to prompter().openFile.
    static inline const QString Filtro = QStringLiteral("Arquivo Texto (*.txt)|*.txt");
    static inline const QString TituloProgresso = QStringLiteral("Importação de Segmentos");

private:
    void ImportarSegmentos();
};
