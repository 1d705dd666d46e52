/*
 * Shows the running version's release notes in a read-only dialog and saves the user's choice to
 * hide them. ExibirNotasVersao asks the system module whether the notes are hidden and, if not,
 * runs the dialog modally. The constructor builds the text from Linhas and the module's
 * NotasVersao. On every close, done hands the checkbox state back to the module.
 */
#include "notes/ufrmNotas.h"

#include "system/udtmSistema.h"

#include <InformacaoVersao.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmNotas::TfrmNotas(TdtmSistema &sistema, QWidget *parent)
    : TmstMaster(QStringLiteral("frmNotas"), parent, false)
    , m_sistema(sistema)
{
    setWindowTitle(QStringLiteral("Notas da Versão"));
    memNotas = new QPlainTextEdit(conteudo());
    memNotas->setObjectName(QStringLiteral("memNotas"));
    memNotas->setReadOnly(true);
    memNotas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memNotas->setPlainText(Linhas(sistema.NotasVersao).join(QLatin1Char('\n')));
    chkOcultarNotas = new QCheckBox(QStringLiteral("Não mostrar novamente"), conteudo());
    chkOcultarNotas->setObjectName(QStringLiteral("chkOcultarNotas"));
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), conteudo());
    fechar->setObjectName(QStringLiteral("btnFechar"));
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(chkOcultarNotas);
    rodape->addStretch();
    rodape->addWidget(fechar);
    auto *layout = new QVBoxLayout(conteudo());
    layout->addWidget(memNotas);
    layout->addLayout(rodape);
    resize(520, 400);
}

QStringList TfrmNotas::Linhas(const QStringList &notas)
{
    // There are four header lines: company with original file name, a blank line, the version, and
    // another blank line. With an empty notes list, the placeholder line follows them, giving five
    // lines in all.
    QStringList linhas { QStringLiteral("%1 %2").arg(QString::fromUtf8(InformacaoVersao::NomeEmpresa),
                             QString::fromUtf8(InformacaoVersao::NomeArquivoOriginal)),
        QString(), QStringLiteral("Versão %1").arg(QString::fromUtf8(InformacaoVersao::VersaoArquivo)), QString() };
    if (notas.isEmpty())
        linhas.append(QStringLiteral("* Notas não informada para esta versão"));
    else
        linhas.append(notas);
    return linhas;
}

void TfrmNotas::done(int resultado)
{
    // The base closes first, then the checkbox is read and saved. Any close, accepted or rejected,
    // records the choice.
    TmstMaster::done(resultado);
    m_sistema.GravarOcultarNotas(chkOcultarNotas->isChecked());
}

void ExibirNotasVersao(TdtmSistema &sistema, QWidget *parent)
{
    if (sistema.LerOcultarNotas())
        return;
    TfrmNotas notas(sistema, parent);
    notas.exec();
}
