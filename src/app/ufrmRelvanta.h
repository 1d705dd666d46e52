#pragma once

#include <QMainWindow>

// The main window. Its creation sets the module tag of the running program.
class TfrmRelvanta : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmRelvanta(QWidget *parent = nullptr);

    static inline const QString ModuloRelvanta = QStringLiteral("RELVANTA");
};
