#pragma once

#include <QDate>
#include <QString>

#include <memory>

class Connection;
class Dataset;
struct TipoAtendimento;

// One filter of the attendance report: "Todos"/"Todas" ticked takes every
// row; otherwise the chosen key (0 when nothing is chosen) and its text.
struct EscolhaRelatorio
{
    bool todos = true;
    int id = 0;
    QString texto;
};

// The parameters of an attendance report window.
struct FiltroRelatorioAtendimento
{
    QDate inicio; // null: open side
    QDate fim;
    bool analitico = false;
    EscolhaRelatorio registro;
    EscolhaRelatorio atendente;
    EscolhaRelatorio acao;
    EscolhaRelatorio situacao;
};

// The query of the attendance reports: the history rows of the kind with
// their date, record name, action, situation and attendant, by action,
// situation and attendant (and date, for the detailed report), the rows
// with no action, situation or attendant included. Every filter reaches the
// database as a bound parameter. Also the two texts the reports print under
// their title.
class ConsultaAtendimento
{
public:
    ConsultaAtendimento(const TipoAtendimento &tipo, Connection *banco);
    ~ConsultaAtendimento();

    // The message of the first filter unticked with nothing chosen ("SELECIONE
    // A AÇÃO", ...); empty when the filter can be used.
    static QString Validar(const TipoAtendimento &tipo, const FiltroRelatorioAtendimento &filtro);
    static QString Montar(const TipoAtendimento &tipo, const FiltroRelatorioAtendimento &filtro, Dataset &destino);
    // The texts of the filters applied, action, situation, attendant and
    // record, two blanks apart ("Ação: Ligação  Atendente: Ana").
    static QString Titulo(const TipoAtendimento &tipo, const FiltroRelatorioAtendimento &filtro);
    // "Período: Todos", "Período: Após 01/03/2024", "Período: Até ..." or
    // "Período: 01/03/2024 a 31/03/2024".
    static QString Periodo(const QDate &inicio, const QDate &fim);

    // Reads the rows of the filter (refused filters are not asked here).
    bool Abrir(const FiltroRelatorioAtendimento &filtro);
    void Fechar();
    Dataset &dados() const { return *m_dados; }
    const TipoAtendimento &tipo() const { return m_tipo; }

private:
    const TipoAtendimento &m_tipo;
    std::unique_ptr<Dataset> m_dados;
};
