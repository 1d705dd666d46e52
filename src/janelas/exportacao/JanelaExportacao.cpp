/*
 * Base window for the exports: a derived class passes in an Exportacao that is set up with its own
 * query. "Exportar" reads the chosen type and format from the radio buttons and hands both to it.
 * The window accepts only when Exportacao reports success.
 */
#include "janelas/exportacao/JanelaExportacao.h"

#include "ui_JanelaExportacao.h"

JanelaExportacao::JanelaExportacao(const QString &nome, const QString &titulo, Exportacao exportacao, QWidget *parent)
    : TmstMaster(nome, parent)
    , m_exportacao(std::move(exportacao))
    , m_ui(std::make_unique<Ui::JanelaExportacao>())
{
    setWindowTitle(titulo);
    // The form is built inside the content area TmstMaster provides, not on the window itself.
    m_ui->setupUi(conteudo());
    connect(m_ui->btnExportar, &QPushButton::clicked, this, &JanelaExportacao::Exportar);
    resize(380, 170);
}

JanelaExportacao::~JanelaExportacao() = default;

ConsultaExportacao::Tipo JanelaExportacao::Tipo() const
{
    // Any state other than "Cadastro Completo" checked counts as the e-mail list.
    return m_ui->rbCadastroCompleto->isChecked() ? ConsultaExportacao::Tipo::CadastroCompleto
                                                 : ConsultaExportacao::Tipo::ListaEmails;
}

Exportacao::Formato JanelaExportacao::Formato() const
{
    if (m_ui->rbCsvVirgula->isChecked())
        return Exportacao::Formato::CsvVirgula;
    if (m_ui->rbCsvPontoVirgula->isChecked())
        return Exportacao::Formato::CsvPontoVirgula;
    // Excel is the fallback when neither CSV option is checked.
    return Exportacao::Formato::Excel;
}

bool JanelaExportacao::Exportar()
{
    const bool exportado = m_exportacao.Exportar(Tipo(), Formato());
    if (exportado)
        accept();
    return exportado;
}
