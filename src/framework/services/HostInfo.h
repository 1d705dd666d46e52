#pragma once

#include <QString>

// Facts about the workstation the program runs on.
class HostInfo
{
public:
    virtual ~HostInfo() = default;
    // The operating system's name for this computer; empty when it cannot be read.
    virtual QString computerName() const = 0;
};

class SystemHostInfo : public HostInfo
{
public:
    QString computerName() const override;
};
