#pragma once

#include <QString>

class Dataset;
class TdtmRelvanta;

// The filter fields of the prospect window's "Selecionar" page. Empty texts
// and zero keys do not filter; "T" (Todos) takes every situation.
struct FiltroPotenciais
{
    QString situacao = QStringLiteral("T"); // "T", "A", "I" or "B"
    QString nome;
    QString bairro;
    QString cidade;
    QString estado;
    QString fornecedor;
    int idSegmento = 0;
    int idAtividade = 0;
    int idPerfil = 0;
};

// The prospect lists the window switches between: its filter and the five
// items of its "Selecionar" menu. Each rewrites the SQL of
// dtmRelvanta.tblPotenciais (typed values as bound parameters), keeps the
// window's current ordering, opens the list and remembers the text of the
// status-bar panel. A list that could not be read counts as empty.
class SelecaoPotenciais
{
public:
    enum class Item { Ativos, Inativos, SemEmail, ComEmail, SemHistorico };

    explicit SelecaoPotenciais(TdtmRelvanta &modulo);

    // True when rows came back; otherwise the window tells the user
    // MensagemSemRegistros and falls back to Item::Ativos.
    bool Selecionar(const FiltroPotenciais &filtro);
    bool Aplicar(Item item);
    // Only the " AND ..." conditions of the filter, their columns written
    // with the table name given (when given), the values put into the
    // dataset. Used again by statements that join other tables.
    static QString Condicoes(const FiltroPotenciais &filtro, Dataset &destino, const QString &tabela = {});
    // "Ativos", "Inativos", "Sem E-Mail", "Com E-Mail", "Sem Histórico" or
    // "Selecionados".
    const QString &Painel() const { return m_painel; }

    inline static const QString MensagemSemRegistros = QStringLiteral("NÃO EXISTEM REGISTROS PARA ESTA SELEÇÃO");

private:
    struct Consulta;
    static Consulta Filtrar(const FiltroPotenciais &filtro, const QString &tabela);
    bool Abrir(const Consulta &consulta, const QString &painel);

    TdtmRelvanta &m_modulo;
    QString m_painel;
};
