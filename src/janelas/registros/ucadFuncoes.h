#pragma once

#include "janelas/registros/ucadRegistro.h"

// The job functions: Cancelar asks before throwing the typed values away.
class TcadFuncoes : public TcadRegistro
{
    Q_OBJECT
public:
    TcadFuncoes(const DescritorRegistro &descritor, const QList<QObject *> &modulos, QWidget *parent = nullptr);

    static inline const QString PerguntaCancelar = QStringLiteral("Deseja Cancelar as Modificações ?");
};
