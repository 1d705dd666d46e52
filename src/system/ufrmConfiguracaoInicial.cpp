/*
 * Asks a workstation with no sistema.ini where its database lies, then tests the answer and writes
 * the file. Radio buttons pick a new local database, an existing file or a server, and
 * habilitarCampos enables only the chosen kind's fields. Escolha gathers those fields, and
 * btnConfirmarClick tests and writes them through ConfiguracaoInicial, keeping the folder written
 * for PastaConfiguracaoEstacao to return.
 */
#include "system/ufrmConfiguracaoInicial.h"

#include "framework/CursorOcupado.h"
#include "framework/FormKeyFilter.h"
#include "framework/services/Services.h"
#include "system/ConfiguracaoSistema.h"
#include "system/LocalizacaoConfiguracao.h"
#include "ui_ufrmConfiguracaoInicial.h"

#include <QPushButton>

TfrmConfiguracaoInicial::TfrmConfiguracaoInicial(const QString &pastaPrograma, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmConfiguracaoInicial>())
    , m_pastaPrograma(pastaPrograma)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QString aviso = MensagemSemConfiguracao;
    // Only the text before the first "\r\r" of the shared no-configuration message goes into the
    // label.
    ui->lblAviso->setText(aviso.section(QStringLiteral("\r\r"), 0, 0));
    ui->edtArquivoNovo->setText(ConfiguracaoInicial::ArquivoPadrao());
    // Every toggle of any of the three radio buttons re-runs habilitarCampos, so switching choice
    // disables the fields of the others.
    for (QAbstractButton *opcao : { static_cast<QAbstractButton *>(ui->rbBancoNovo),
             static_cast<QAbstractButton *>(ui->rbArquivoExistente), static_cast<QAbstractButton *>(ui->rbServidor) })
        connect(opcao, &QAbstractButton::toggled, this, &TfrmConfiguracaoInicial::habilitarCampos);
    connect(ui->btnProcurar, &QPushButton::clicked, this, &TfrmConfiguracaoInicial::procurarArquivo);
    connect(ui->btnConfirmar, &QPushButton::clicked, this, &TfrmConfiguracaoInicial::btnConfirmarClick);
    connect(ui->btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Run once here so the fields match whichever radio button the form starts with, before any
    // toggle.
    habilitarCampos();
    new FormKeyFilter(this, true);
}

TfrmConfiguracaoInicial::~TfrmConfiguracaoInicial() = default;

EscolhaConfiguracao TfrmConfiguracaoInicial::Escolha() const
{
    // When neither server nor existing file is checked, the choice keeps EscolhaConfiguracao's
    // default tipo and carries only the new file name.
    EscolhaConfiguracao e;
    if (ui->rbServidor->isChecked()) {
        e.tipo = EscolhaConfiguracao::Tipo::Servidor;
        e.servidor = ui->edtServidor->text();
        e.porta = ui->spnPorta->value();
        e.arquivo = ui->edtCaminhoServidor->text();
        e.senha = ui->edtSenha->text();
    } else if (ui->rbArquivoExistente->isChecked()) {
        e.tipo = EscolhaConfiguracao::Tipo::ArquivoExistente;
        e.arquivo = ui->edtArquivoExistente->text();
    } else
        e.arquivo = ui->edtArquivoNovo->text();
    return e;
}

void TfrmConfiguracaoInicial::habilitarCampos()
{
    ui->edtArquivoNovo->setEnabled(ui->rbBancoNovo->isChecked());
    ui->edtArquivoExistente->setEnabled(ui->rbArquivoExistente->isChecked());
    ui->btnProcurar->setEnabled(ui->rbArquivoExistente->isChecked());
    for (QWidget *campo : { static_cast<QWidget *>(ui->edtServidor), static_cast<QWidget *>(ui->spnPorta),
             static_cast<QWidget *>(ui->edtCaminhoServidor), static_cast<QWidget *>(ui->edtSenha) })
        campo->setEnabled(ui->rbServidor->isChecked());
}

void TfrmConfiguracaoInicial::procurarArquivo()
{
    const QString arquivo = Services::prompter().openFile(QStringLiteral("Banco de dados"),
        QStringLiteral("Banco de dados Firebird (*.fdb *.gdb)|*.fdb;*.gdb|Todos os arquivos (*)|*"), {});
    // A cancelled file dialog gives an empty name and leaves the field as it was.
    if (!arquivo.isEmpty())
        ui->edtArquivoExistente->setText(arquivo);
}

void TfrmConfiguracaoInicial::btnConfirmarClick()
{
    const EscolhaConfiguracao escolha = Escolha();
    QString problema;
    {
        // The busy cursor covers only the test, which may reach a server; it is restored when the
        // block ends, before any message is shown.
        CursorOcupado ocupado;
        problema = ConfiguracaoInicial::Testar(escolha);
    }
    const QString pasta = PastaNovaConfiguracao(m_pastaPrograma);
    // Nothing is written unless the test found no problem; either kind of problem is shown and the
    // dialog stays open for another try.
    if (problema.isEmpty())
        problema = ConfiguracaoInicial::Gravar(pasta, escolha);
    if (!problema.isEmpty()) {
        Services::prompter().message(MessageType::Error, problema);
        return;
    }
    // Set only on success, so PastaGravada stays empty after Cancelar or closing.
    m_pastaGravada = pasta;
    accept();
}

QString PastaConfiguracaoEstacao(const QString &pastaPrograma, const QStringList &argumentos)
{
    const QString encontrada = LocalizarConfiguracao(PastasConfiguracao(pastaPrograma), EscolherChaveBanco(argumentos));
    // A configuration already found skips the window entirely.
    if (!encontrada.isEmpty())
        return encontrada;
    TfrmConfiguracaoInicial janela(pastaPrograma);
    janela.exec();
    return janela.PastaGravada().isEmpty() ? pastaPrograma : janela.PastaGravada();
}
