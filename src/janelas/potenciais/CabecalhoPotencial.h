#pragma once

#include <QGroupBox>

#include <memory>

class DataSource;
namespace Ui {
class CabecalhoPotencial;
}

// The header of the prospect window: code, name (or company name),
// situation and trade name, enabled only while the prospect is being added
// or changed.
class CabecalhoPotencial : public QGroupBox
{
    Q_OBJECT
public:
    explicit CabecalhoPotencial(DataSource *potenciais, QWidget *parent = nullptr);
    ~CabecalhoPotencial() override;

    Ui::CabecalhoPotencial &ui() const { return *m_ui; }

private:
    std::unique_ptr<Ui::CabecalhoPotencial> m_ui;
};
