/*
 * Builds the prospect header group from its form, gives the situation list its captions, and binds
 * every field to the prospects source; the window reads its widgets through ui().
 */
#include "janelas/potenciais/CabecalhoPotencial.h"

#include "ui_CabecalhoPotencial.h"

#include "framework/dataaware/DataBinding.h"

CabecalhoPotencial::CabecalhoPotencial(DataSource *potenciais, QWidget *parent)
    : QGroupBox(parent)
    , m_ui(std::make_unique<Ui::CabecalhoPotencial>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("grpCabecalho"));
    // The first list holds the captions shown and the second the values stored, by position:
    // "Ativo" writes "A" and "Inativo" writes "I".
    m_ui->cbxSituacao->setOptions(
        { QStringLiteral("Ativo"), QStringLiteral("Inativo") }, { QStringLiteral("A"), QStringLiteral("I") });
    DataBinding::bind(this, potenciais);
}

CabecalhoPotencial::~CabecalhoPotencial() = default;
