#pragma once

#include <QDate>
#include <QString>

class Dataset;
class TdtmFiscaloria;

// What the "Selecionar" page of the client window asks for. Texts are kept
// as typed; keys are 0 when nothing was chosen; a sale period needs both
// dates.
struct FiltroClientes
{
    enum class Situacao { Todos, Ativos, Inativos, Bloqueados };

    Situacao situacao = Situacao::Todos;
    QString nome;
    QString endereco;
    QString telefone;
    QString bairro;
    QString cidade;
    QString estado;
    QString diaInicio;
    QString diaTermino;
    QString mesNascimento;
    int idPerfil = 0;
    int idVendedor = 0;
    int idLoja = 0; // cost centre
    int idSegmento = 0;
    QDate vendaInicio;
    QDate vendaFim;
};

// The selections of the client list (the module's tblClientes): by
// situation, the clients without an IBGE code, the clients without e-mail
// (a filter on the rows loaded) and the filter of the "Selecionar" page.
// Every typed value reaches the database as a bound parameter. Each
// selection tells the text of the window's selection panel and whether rows
// came back; the window shows SemRegistros when none did.
class SelecaoClientes
{
public:
    enum class Resultado { Recusada, Falhou, Vazia, ComRegistros };

    static const QString SemRegistros; // "NÃO EXISTEM REGISTROS PARA ESTA SELEÇÃO"

    explicit SelecaoClientes(TdtmFiscaloria &modulo);

    // The message of the first filter typed wrong (day, month, sale period);
    // empty when the filter can be used.
    static QString Validar(const FiltroClientes &filtro);
    // The statement of the filter, with named parameters; the values go
    // into the dataset given.
    static QString Montar(const FiltroClientes &filtro, Dataset &destino);
    // Only the " AND ..." conditions of the filter, their columns written
    // with the table name given (when given), the values put into the
    // dataset. Used again by statements that join other tables.
    static QString Condicoes(const FiltroClientes &filtro, Dataset &destino, const QString &tabela = {});

    // The filter of the "Selecionar" page: refused, with the message of
    // Validar shown, before any query when something was typed wrong.
    // Panel "Selecionados".
    Resultado Selecionar(const FiltroClientes &filtro);
    // "A", "I" or "B": panel "Ativos", "Inativos" or "Bloqueados".
    Resultado SelecionarSituacao(const QString &situacao);
    // The clients whose IBGE city code is null (the panel stays).
    Resultado SemCodigoIbge();
    // Keeps only the clients of the current selection with no e-mail (empty
    // or null), read again with that condition: panel "Sem E-Mail", until
    // another selection.
    Resultado SemEmail();

    // The text of the selection panel after the last selection.
    const QString &painel() const { return m_painel; }

private:
    Resultado Abrir(const QString &sql, const QString &painel);
    static QString ComOrdem(const QString &sql, const QString &anterior);
    Resultado Contar() const;

    TdtmFiscaloria &m_modulo;
    QString m_painel;
};
