/*
 * Builds the information page from its form and binds all its fields to the prospects source; no
 * other setup.
 */
#include "janelas/potenciais/PaginaInformacoesPotencial.h"

#include "ui_PaginaInformacoesPotencial.h"

#include "framework/dataaware/DataBinding.h"

PaginaInformacoesPotencial::PaginaInformacoesPotencial(DataSource *potenciais, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::PaginaInformacoesPotencial>())
{
    m_ui->setupUi(this);
    DataBinding::bind(this, potenciais);
}

PaginaInformacoesPotencial::~PaginaInformacoesPotencial() = default;
