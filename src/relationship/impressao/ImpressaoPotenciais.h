#pragma once

#include <QString>

class QWidget;
class Report;
class TdtmRelvanta;

// The "Impressão" menu of the prospect window: the list, the record sheet
// and the mailing labels, each laid out and shown in the report viewer.
class ImpressaoPotenciais
{
public:
    enum class Etiqueta { Nomes, Contatos };

    explicit ImpressaoPotenciais(TdtmRelvanta &modulo);

    inline static const QString NomeRelacao = QStringLiteral("Relação de Clientes Potenciais");
    inline static const QString NomeFicha = QStringLiteral("Ficha de Cliente Potencial");
    inline static const QString NomeEtiquetas = QStringLiteral("Etiquetas de Clientes Potenciais");
    inline static const QString TituloPosicao = QStringLiteral("Impressão de Etiquetas");
    inline static const QString PerguntaPosicao = QStringLiteral("Posição de Impressão");
    static QString MensagemPosicaoInvalida(const QString &posicao);

    // Every prospect of the current list.
    void Relacao(QWidget *pai = nullptr);
    // The current prospect with all its contacts and the history rows marked
    // to print (the history list is filtered to them while the report is
    // shown, and not afterwards).
    void Ficha(QWidget *pai = nullptr);
    // Asks the position of the first label on the sheet (cancelled: 1) and
    // prints one label per marked prospect, or per contact to print of each,
    // after that many blank ones. The list stays filtered to the marked
    // prospects, for the action the window then records for them. False,
    // with a message and nothing printed, when the position is not a whole
    // number from 1 to 30.
    bool Etiquetas(Etiqueta tipo, QWidget *pai = nullptr);

private:
    void Mostrar(Report &relatorio, QWidget *pai);

    TdtmRelvanta &m_modulo;
};
