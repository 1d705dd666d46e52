/*
 * Dialog that writes one history entry for each prospect of a list. The constructor opens the
 * lookup datasets, fills the action, attendant and situation boxes and presets the date. showEvent
 * puts focus on the date. Acao gathers the fields into an AcaoGrupo, and Registrar hands it, with
 * the list and history datasets, to RegistroAcaoGrupo. The dialog is accepted only when that call
 * reports success.
 */
#include "janelas/potenciais/ucadPotenciaisRegistro.h"

#include "ui_ucadPotenciaisRegistro.h"

#include "data/Dataset.h"
#include "data/Formats.h"
#include "framework/ListaCombo.h"
#include "framework/services/Services.h"
#include "relationship/RegistroAcaoGrupo.h"
#include "relationship/udtmRelvanta.h"

#include <QApplication>
#include <QShowEvent>

namespace {

// The key of the item chosen; null when the box shows no text.
QVariant escolhido(const QComboBox *combo)
{
    // A box whose text was erased, or holds only spaces, yields a null key even while an item
    // index is still current. An erased choice is therefore not recorded as the old item.
    if (combo->currentText().trimmed().isEmpty())
        return {};
    return combo->currentData();
}

} // namespace

// Delegates to the protected constructor with the prospect list and its history, giving this
// window's object name and caption.
TcadPotenciaisRegistro::TcadPotenciaisRegistro(TdtmRelvanta &relvanta, QWidget *parent)
    : TcadPotenciaisRegistro(relvanta, QStringLiteral("cadPotenciaisRegistro"),
        QStringLiteral("Potenciais - Registro de Ação"), *relvanta.tblPotenciais, *relvanta.tblPotenciaisHistorico,
        parent)
{
}

TcadPotenciaisRegistro::TcadPotenciaisRegistro(TdtmRelvanta &relvanta, const QString &nome, const QString &titulo,
    Dataset &lista, Dataset &historico, QWidget *parent)
    : TmstMaster(nome, parent)
    , m_lista(lista)
    , m_historico(historico)
    , m_ui(std::make_unique<Ui::ucadPotenciaisRegistro>())
{
    setWindowTitle(titulo);
    m_ui->setupUi(conteudo());
    // Datasets already open are left as they are, and a null dataset pointer in the module is
    // skipped.
    for (Dataset *ds : { relvanta.tblAcoes, relvanta.tblAtendentes, relvanta.tblSituacoes })
        if (ds && !ds->isActive())
            ds->open();
    const QString descricao = QStringLiteral("TX_DESCRICAO");
    PreencherCombo(m_ui->cbxAcao, relvanta.tblAcoes, QStringLiteral("ID_ACAO"), descricao);
    Dataset *atendentes = relvanta.tblAtendentes;
    // When the column TP_SITUACAO does not exist, situacao is -1 and the filter below lets every
    // attendant through.
    const int situacao = atendentes ? atendentes->fieldIndex(QStringLiteral("TP_SITUACAO")) : -1;
    // Only active attendants are offered.
    PreencherCombo(m_ui->cbxAtendente, atendentes, QStringLiteral("ID_FUNCIONARIO"), QStringLiteral("TX_NOME"),
        [atendentes, situacao](int linha) {
            // Only rows whose situation text is exactly "A" pass. The comparison is
            // case-sensitive, so "a" is left out.
            return situacao < 0 || atendentes->valueAt(linha, situacao).toString() == QLatin1String("A");
        });
    PreencherCombo(m_ui->cbxSituacao, relvanta.tblSituacoes, QStringLiteral("ID_SITUACAO"), descricao);
    // Tab leaves the remarks box instead of inserting a tab character.
    m_ui->memObservacoes->setTabChangesFocus(true);
    // Most entries are of the day: it is offered, all selected, so that
    // typing another date replaces it.
    m_ui->edtData->setText(Formats::date(Services::clock().now().date()));
    connect(m_ui->btnRegistrar, &QPushButton::clicked, this, &TcadPotenciaisRegistro::Registrar);
    connect(m_ui->btnNaoRegistrar, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 330);
}

TcadPotenciaisRegistro::~TcadPotenciaisRegistro() = default;

void TcadPotenciaisRegistro::showEvent(QShowEvent *event)
{
    TmstMaster::showEvent(event);
    // Spontaneous show events come from the window system, for example when the window is
    // restored. Only a show by the program puts focus and selection back on the date, so returning
    // to the window keeps the field the user was in.
    if (!event->spontaneous()) {
        m_ui->edtData->setFocus();
        m_ui->edtData->selectAll();
    }
}

AcaoGrupo TcadPotenciaisRegistro::Acao() const
{
    AcaoGrupo acao;
    // The date is read as typed; judging it, including an empty one, is left to RegistroAcaoGrupo.
    acao.data = Formats::parseDate(m_ui->edtData->text());
    acao.idAcao = escolhido(m_ui->cbxAcao);
    acao.idFuncionario = escolhido(m_ui->cbxAtendente);
    acao.idSituacao = escolhido(m_ui->cbxSituacao);
    acao.observacoes = m_ui->memObservacoes->toPlainText();
    return acao;
}

bool TcadPotenciaisRegistro::Registrar()
{
    // The wait cursor is restored before the dialog is accepted or focus moves.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool registrado = RegistroAcaoGrupo(m_lista, m_historico).Registrar(Acao());
    QApplication::restoreOverrideCursor();
    // On failure the dialog stays open with every typed value kept, and focus returns to the date.
    if (registrado)
        accept();
    else
        m_ui->edtData->setFocus();
    return registrado;
}
