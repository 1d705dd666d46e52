#include "relationship/udtmRelvanta.h"

#include "system/udtmSistema.h"

TdtmRelvanta::TdtmRelvanta(TdtmSistema &sistema, QObject *parent) : QObject(parent), m_sistema(sistema)
{
    setObjectName(QStringLiteral("dtmRelvanta"));
}
