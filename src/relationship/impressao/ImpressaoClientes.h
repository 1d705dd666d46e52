#pragma once

#include <QString>

#include <initializer_list>

class Dataset;
class QWidget;
class Report;
class TdtmFiscaloria;
class TdtmRelvanta;

// The "Impressão" menu of the client window: the list of the loaded
// clients, the three one-client sheets and the mailing labels, each laid
// out and shown in the report viewer. The client's sales movement comes
// from the stock-and-sales module (its dataset is handed in, as a detail of
// the client list; none prints an empty movement).
class ImpressaoClientes
{
public:
    enum class Etiqueta { Nomes, Contatos };

    ImpressaoClientes(TdtmFiscaloria &fiscaloria, TdtmRelvanta &relvanta, Dataset *movimento = nullptr);

    inline static const QString NomeRelacao = QStringLiteral("Relação de Clientes");
    inline static const QString NomeFichaCadastral = QStringLiteral("Ficha Cadastral de Cliente");
    inline static const QString NomeFichaFinanceira = QStringLiteral("Ficha Financeira de Cliente");
    inline static const QString NomeFicha = QStringLiteral("Ficha de Cliente");
    inline static const QString NomeEtiquetas = QStringLiteral("Etiquetas de Clientes");

    // Every loaded client, first to last.
    void Relacao(QWidget *pai = nullptr);
    // The current client with its contacts and the history rows marked
    // "Imp" (the history list is filtered to them only while the report is
    // shown).
    void FichaCadastral(QWidget *pai = nullptr);
    // The current client with its receivables and their days late.
    void FichaFinanceira(QWidget *pai = nullptr);
    // The current client with its commercial and bank references and its
    // sales movement with totals.
    void Ficha(QWidget *pai = nullptr);
    // Asks the position of the first label on the sheet and prints one
    // label per marked client, or per contact marked to print of each,
    // after that many blank ones. The list stays filtered to the marked
    // clients, for the history entries then recorded for them, until
    // FimEtiquetas. False, with a message and nothing filtered or printed,
    // when the position is not a whole number from 1 to 30.
    bool Etiquetas(Etiqueta tipo, QWidget *pai = nullptr);
    // The client list shows every loaded client again (this also ends the
    // "Clientes sem E-Mail" filter).
    void FimEtiquetas();

private:
    void Mostrar(Report &relatorio, QWidget *pai);
    void Abrir(std::initializer_list<Dataset *> datasets);

    TdtmFiscaloria &m_fiscaloria;
    TdtmRelvanta &m_relvanta;
    Dataset *m_movimento;
};
