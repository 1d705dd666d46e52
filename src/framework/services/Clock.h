#pragma once

#include <QDateTime>

// The workstation clock: read by record rules and the error log, set from
// the server at connect.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Sets the local clock; returns false when the system refuses.
    virtual bool setLocalTime(const QDateTime &moment) = 0;
};

class SystemClock : public Clock
{
public:
    QDateTime now() const override;
    bool setLocalTime(const QDateTime &moment) override;
};
