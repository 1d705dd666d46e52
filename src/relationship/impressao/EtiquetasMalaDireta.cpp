/*
 * Shared pieces of the client and prospect mailing labels. It checks the start position typed by
 * the user, joins neighbourhood, city and state into one line, and builds the label sheet
 * template.
 */
#include "relationship/impressao/EtiquetasMalaDireta.h"

#include "framework/services/Services.h"
#include "report/PecasRelatorio.h"

namespace EtiquetasMalaDireta {

QString MensagemPosicaoInvalida(const QString &posicao)
{
    return QStringLiteral("'%1' não é uma Posição de Impressão válida: informe um número de 1 a %2.")
        .arg(posicao)
        .arg(PorFolha);
}

int PerguntarPosicao()
{
    // "1" is offered as the default answer, and blanks at the ends are trimmed before parsing.
    const QString resposta = Services::prompter().input(Titulo, Pergunta, QStringLiteral("1")).trimmed();
    bool numero = false;
    const int posicao = resposta.toInt(&numero);
    // "0", "31" and "abc" all fail this test; they get the warning and the function returns 0.
    if (numero && posicao >= 1 && posicao <= PorFolha)
        return posicao;
    Services::prompter().message(MessageType::Warning, MensagemPosicaoInvalida(resposta));
    return 0;
}

QString Localidade(const QString &bairro, const QString &cidade, const QString &estado)
{
    QString linha = bairro;
    if (!cidade.isEmpty())
        linha += (linha.isEmpty() ? QString() : QStringLiteral(", ")) + cidade;
    if (!estado.isEmpty())
        linha += (linha.isEmpty() ? QString() : QStringLiteral(" - ")) + estado;
    return linha;
}

ReportTemplate Modelo()
{
    ReportTemplate t;
    t.page.paper = ReportPage::Paper::Letter;
    t.page.marginLeft = 50;
    t.page.marginRight = 50;
    t.page.marginTop = 120;
    t.page.marginBottom = 120;
    t.pipeline = QStringLiteral("Etiquetas");
    std::vector<ReportItem> linhas;
    int y = 25;
    // The five text lines are 40 units apart: y = 25, 65, 105, 145, 185. All of them lie inside
    // the detail band's height of 254.
    for (const char *campo : { "TX_NOME", "TX_CONTATO", "TX_ENDERECO", "TX_LOCALIDADE", "TX_CEP" }) {
        ReportItem item = PecasRelatorio::texto(40, y, 610, PecasRelatorio::coluna(campo), 8);
        item.elide = true; // a long name ends in "…" rather than mid-letter at the label's edge
        linhas.push_back(item);
        y += 40;
    }
    t.detail = ReportBand::make(254, linhas);
    t.detail->columns = { 3, 686, 0, 1 };
    return t;
}

} // namespace EtiquetasMalaDireta
