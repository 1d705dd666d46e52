#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>

class Dataset;
struct TipoAtendimento;

// What the "Selecionar" page of an attendance window asks for. Keys are 0
// when nothing is chosen (attendant 0: "Todos"); a null date leaves that
// side of the period open.
struct FiltroAtendimento
{
    int idSituacao = 0;
    int idAtendente = 0;
    QDate inicio;
    QDate fim;
    bool semHistorico = false; // prospects only
};

// The attendance selection of a record list (the shared client or prospect
// list): the records that have a history row with the chosen situation, of
// the chosen attendant and within the period, each once, ordered by name;
// or, with "Sem Histórico", the prospects with no history row of that
// attendant in that period. Situation, attendant and dates reach the
// database as bound parameters.
class SelecaoAtendimento
{
public:
    enum class Resultado { Recusada, Falhou, Aberta };

    inline static const QString MensagemSituacao = QStringLiteral("SELECIONE A SITUAÇÃO");

    SelecaoAtendimento(const TipoAtendimento &tipo, Dataset &lista);

    // MensagemSituacao when the filter cannot be used; empty otherwise.
    static QString Validar(const TipoAtendimento &tipo, const FiltroAtendimento &filtro);
    // The statement of the filter, with named parameters; the values go
    // into the dataset given.
    static QString Montar(const TipoAtendimento &tipo, const FiltroAtendimento &filtro, Dataset &destino);

    // Refused (the message shown, nothing queried) or the list replaced by
    // the selection and opened; a statement that fails leaves it closed.
    Resultado Selecionar(const FiltroAtendimento &filtro);
    // The list replaced by another selection of its records: montar gives
    // the statement and puts its values into the list.
    Resultado SelecionarPor(const std::function<QString(Dataset &lista)> &montar);

    // What the list holds (statement, parameters, current record), to be
    // put back after another window replaced it.
    void Guardar();
    // Puts back what Guardar kept, reopens the list and returns to the
    // record that was current.
    bool Repor();
    // The list's default statement (not reopened), as the window leaves it.
    void Restaurar();

    // The history row of the current record to start from: the first, in
    // date order, with the situation given; the first row when none has it.
    static bool PosicionarHistorico(Dataset &historico, int idSituacao);

private:
    const TipoAtendimento &m_tipo;
    Dataset &m_lista;
    QString m_sqlGuardado;
    QList<QPair<QString, QVariant>> m_parametrosGuardados;
    QVariant m_chaveGuardada;
    bool m_abertaGuardada = false;
};
