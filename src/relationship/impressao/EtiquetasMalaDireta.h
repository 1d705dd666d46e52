#pragma once

#include "report/ReportTemplate.h"

#include <QString>

// What the mailing labels of clients and prospects share: the question of
// the first position on the sheet, the locality line and the sheet itself
// (Letter, three columns of labels from 5 mm, 12 mm top and bottom, labels
// 25.4 mm high: thirty a sheet; a line too long for the label ends in "…").
// The label rows carry TX_NOME, TX_CONTATO, TX_ENDERECO, TX_LOCALIDADE and
// TX_CEP in a pipeline named "Etiquetas".
namespace EtiquetasMalaDireta {

inline constexpr int PorFolha = 30;
inline const QString Titulo = QStringLiteral("Impressão de Etiquetas");
inline const QString Pergunta = QStringLiteral("Posição de Impressão");

QString MensagemPosicaoInvalida(const QString &posicao);
// Asks the position of the first label (a cancelled box counts as 1);
// 0, with MensagemPosicaoInvalida shown, when the answer is not a whole
// number from 1 to PorFolha.
int PerguntarPosicao();
// Neighbourhood, city and state on one line, without the separators of
// those that are empty.
QString Localidade(const QString &bairro, const QString &cidade, const QString &estado);
ReportTemplate Modelo();

} // namespace EtiquetasMalaDireta
