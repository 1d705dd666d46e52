#pragma once

#include <QWidget>

#include <memory>

class DataSource;
namespace Ui {
class PaginaInformacoesPotencial;
}

// The "Informações" page of the prospect window: its activities and remarks.
class PaginaInformacoesPotencial : public QWidget
{
    Q_OBJECT
public:
    explicit PaginaInformacoesPotencial(DataSource *potenciais, QWidget *parent = nullptr);
    ~PaginaInformacoesPotencial() override;

    Ui::PaginaInformacoesPotencial &ui() const { return *m_ui; }

private:
    std::unique_ptr<Ui::PaginaInformacoesPotencial> m_ui;
};
