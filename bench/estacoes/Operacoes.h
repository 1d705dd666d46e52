#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class Acordo;
class DataSource;
class IncrementalSearch;
class ModulosTeste;
class QRandomGenerator;
struct TermosAcordo;

// The office's work at one workstation, through the program's own data
// modules and rules, as its windows drive them: the client list and a
// search by name, an address changed, a collection call and a follow-up in
// the client's history, an agreement simulated and confirmed, a receivable
// settled with its receipt, twenty slips printed to PDF, and now and then a
// spreadsheet of prospects imported. Each operation tells how it ended and
// the message the user got.
class Operacoes
{
public:
    struct Desfecho
    {
        // Conflito: another workstation got there first (the user is told);
        // Nada: nothing to do (the receivable picked was no longer open).
        enum class Tipo { Ok, Conflito, Erro, Nada };
        Tipo tipo = Tipo::Ok;
        QString mensagem;
        qint64 valorCentavos = 0; // a settlement's amount
    };
    struct Passo
    {
        QString nome;
        std::function<Desfecho()> executar;
    };

    // The workstation picks its clients among the first 'clientes'.
    Operacoes(ModulosTeste &modulos, const QString &pasta, int estacao, int clientes, QRandomGenerator &sorte);
    ~Operacoes();

    // The operations of one loop, in order.
    QList<Passo> Passos(int volta);

private:
    Desfecho ListaClientes();
    Desfecho BuscaNome();
    Desfecho Endereco();
    Desfecho SelecaoDevedor();
    Desfecho Historico();
    Desfecho SimularAcordo();
    Desfecho ConfirmarAcordo();
    Desfecho Baixa();
    Desfecho Boletos();
    Desfecho Importacao();

    // How an operation ended, from its result and the messages shown since
    // it began.
    Desfecho Concluir(bool ok, bool conflito = false) const;
    int Cliente();
    QString NomeDoCliente(int cliente) const;

    ModulosTeste &m_modulos;
    QString m_pasta;
    int m_estacao;
    int m_clientes;
    QRandomGenerator &m_sorte;
    std::unique_ptr<DataSource> m_fonte;
    std::unique_ptr<IncrementalSearch> m_busca;
    std::unique_ptr<Acordo> m_acordo;
    std::unique_ptr<TermosAcordo> m_termos;
    int m_mensagens = 0; // messages shown before the current operation
    int m_importacoes = 0;
};
