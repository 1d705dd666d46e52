#pragma once

#include <QString>

class Dataset;
class DocumentosClientes;
class TdtmFiscaloria;
class TdtmRelvanta;

// "Converter Potencial para Cliente" and "Converter Múltiplos Potenciais
// para Cliente": a prospect becomes a client of the finance module, written
// through its client datasets so that the client rules run (with the
// ledger account, as in the client registry), its contacts become the
// client's contacts and its history the client's history, and the prospect
// goes with its children. Each prospect's conversion is one unit of work:
// all of it, or nothing.
class ConversaoPotencialCliente
{
public:
    ConversaoPotencialCliente(TdtmRelvanta &relvanta, TdtmFiscaloria &fiscaloria);
    ~ConversaoPotencialCliente();

    inline static const QString PerguntaConverter
        = QStringLiteral("Confirma a conversão deste Potencial para Cliente?");
    static QString PerguntaConverterTodos();
    // The refusal of a second client with the same CPF or CNPJ.
    static QString MensagemJaCliente(const QString &codigo, const QString &nome);

    // The current prospect, after the question, into a new client; refused
    // when a client of the whole table has its CPF or CNPJ. True when
    // converted.
    bool ConverterAtual();
    // Every prospect of the current list, after the question: a client of
    // the same CPF (else CNPJ) and the same name gets the prospect's filled
    // values, and the client profile of the same key; a client of the same
    // number and another name is another person: the prospect is left as it
    // is and listed at the end (MensagemDeixados); otherwise a new client is
    // made. Stops at a prospect that cannot be converted (false); those
    // before it stay converted.
    bool ConverterLista();
    // The prospects left because their CPF/CNPJ is another client's, one a
    // line ("código - nome: cliente código - nome").
    static QString MensagemDeixados(const QStringList &linhas);
    // Names compared without regard to case, accents and blanks at the ends.
    static bool MesmoNome(const QString &a, const QString &b);

private:
    class Selecao;
    // Converts the prospect current in the list into the client of that key
    // (0: a new one). Over an existing client only filled values are copied.
    bool Converter(int idCliente, bool comPerfil);
    bool GravarCliente(int idCliente, bool comPerfil);
    bool CopiarContatos(int idPotencial);
    bool CopiarHistorico(int idPotencial);
    QString Texto(const char *coluna) const;

    TdtmRelvanta &m_relvanta;
    TdtmFiscaloria &m_fiscaloria;
};
