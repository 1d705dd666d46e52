/*
 * Builders shared by the client and prospect registry windows: the contacts columns, the wiring of
 * the contacts page, the search-by radio group and named menu actions. MontarProcurarPor needs the
 * TmstCadastro window already laid out, since it reaches into TabSheet2's layout, pcClientes and
 * edtProcurar. What it creates is parented to the window or its widgets, and the signal
 * connections use them as context, so they end when those objects are destroyed.
 */
#include "janelas/comum/PartesPessoas.h"

#include "data/Dataset.h"
#include "framework/dataaware/DataGrid.h"
#include "framework/dataaware/DataNavigator.h"
#include "framework/dataaware/DataSource.h"
#include "framework/dataaware/GridKeys.h"
#include "framework/dataaware/IncrementalSearch.h"
#include "framework/services/Services.h"
#include "framework/umstCadastro.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace PartesPessoas {

QList<GridColumn> ColunasContatos()
{
    // The check-box columns show these flags as ticks in the grid instead of as text.
    GridColumn impressao { QStringLiteral("TP_IMPRESSAO"), QStringLiteral("Impr."), 45 };
    impressao.checkBox = true;
    GridColumn principal { QStringLiteral("TP_PRINCIPAL"), QStringLiteral("Princ."), 45 };
    principal.checkBox = true;
    GridColumn nascimento { QStringLiteral("DT_NASCIMENTO"), QStringLiteral("Nascimento"), 85 };
    nascimento.editMask = GridColumn::MascaraData;
    return {
        { QStringLiteral("TX_NOME"), QStringLiteral("Nome"), 170 },
        { QStringLiteral("TX_SETOR"), QStringLiteral("Setor / Cargo"), 120 },
        { QStringLiteral("TX_COMERCIAL"), QStringLiteral("Telefone / Ramal"), 120 },
        { QStringLiteral("TX_CELULAR"), QStringLiteral("Celular"), 120 },
        { QStringLiteral("TX_EMAIL"), QStringLiteral("E-Mail"), 200 },
        nascimento,
        impressao,
        principal,
    };
}

QButtonGroup *MontarProcurarPor(
    TmstCadastro &janela, const QStringList &titulos, const std::function<void(int)> &procurar, QGroupBox *&grupo)
{
    // grupo is set at once through the reference, so the caller receives the box the buttons are
    // placed in.
    grupo = new QGroupBox(QStringLiteral(" Procurar por: "), janela.TabSheet2);
    grupo->setObjectName(QStringLiteral("grpProcurarPor"));
    auto *botoes = new QButtonGroup(&janela);
    auto *opcoes = new QHBoxLayout(grupo);
    // The button ids are the positions of the titles, so procurar gets 0 for the first title, 1
    // for the second, and so on.
    for (int i = 0; i < titulos.size(); ++i) {
        auto *opcao = new QRadioButton(titulos.at(i), grupo);
        opcao->setObjectName(QStringLiteral("rbnProcurar%1").arg(i));
        botoes->addButton(opcao, i);
        opcoes->addWidget(opcao);
    }
    opcoes->addStretch();
    // At least one title is needed, since button(0) is used without a check.
    botoes->button(0)->setChecked(true);
    // TabSheet2's layout is taken to be vertical; index 0 puts the group above what the page
    // already holds.
    static_cast<QVBoxLayout *>(janela.TabSheet2->layout())->insertWidget(0, grupo);
    QObject::connect(botoes, &QButtonGroup::idClicked, &janela, procurar);
    QTabWidget *paginas = janela.pcClientes;
    // procurar is captured by value, so this lambda keeps its own copy after the caller's function
    // object is gone.
    QObject::connect(paginas, &QTabWidget::currentChanged, &janela, [paginas, &janela, botoes, procurar](int pagina) {
        if (paginas->widget(pagina) == janela.TabSheet2)
            procurar(botoes->checkedId());
    });
    // Enter in the search box shows the record.
    janela.edtProcurar->setProperty("tag", 1);
    QObject::connect(janela.edtProcurar, &QLineEdit::returnPressed, &janela,
        [paginas, &janela] { paginas->setCurrentWidget(janela.TabSheet1); });
    return botoes;
}

QAction *NovaAcao(
    QMenu *menu, const char *nome, const QString &texto, bool habilitada, QHash<QString, QAction *> &acoes)
{
    QAction *a = menu->addAction(texto);
    a->setObjectName(QLatin1String(nome));
    a->setEnabled(habilitada);
    // QHash::insert replaces an existing entry, so a second action with the same name takes the
    // place of the first in acoes.
    acoes.insert(a->objectName(), a);
    return a;
}

void MontarContatos(DataSource *contatos, DataNavigator *navegador, DataGrid *grade, QPushButton *enviarEmail)
{
    navegador->setDataSource(contatos);
    grade->setDataSource(contatos);
    grade->setColumns(ColunasContatos());
    new GridKeys(grade, GridKeys::InsertAppends);
    navegador->setFocusAfterEdit([grade] { return grade; });
    // The grid is the context of the connection, so the connection ends when the grid is
    // destroyed.
    QObject::connect(enviarEmail, &QPushButton::clicked, grade, [contatos] {
        Dataset *linhas = contatos->dataset();
        // An inactive or empty contacts dataset sends nothing.
        if (linhas->isActive() && !linhas->isEmpty())
            EnviarEmail(linhas->value(QStringLiteral("TX_EMAIL")).toString());
    });
}

void EnviarEmail(const QString &endereco)
{
    // The spaces around the address are trimmed before it is appended to the mailto: scheme.
    Services::launcher().openDocument(QStringLiteral("mailto:") + endereco.trimmed());
}

} // namespace PartesPessoas
