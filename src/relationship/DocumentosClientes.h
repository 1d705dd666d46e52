#pragma once

#include <QHash>
#include <QString>

class Connection;

// The clients of the whole client table by tax number, for the prospect
// conversions. Numbers are compared by their digits and letters only, in
// upper case ("123.456.789-09" is "12345678909"); an empty number matches
// nothing. When two clients share a number the older (lower key) wins.
class DocumentosClientes
{
public:
    struct Cliente
    {
        int id = 0; // 0: none
        QString codigo;
        QString nome;
    };

    // False when the table could not be read.
    bool Carregar(Connection &banco);
    // The client of that CPF; else the one of that CNPJ.
    Cliente Procurar(const QString &cpf, const QString &cnpj) const;
    // A client written since the table was read.
    void Incluir(const Cliente &cliente, const QString &cpf, const QString &cnpj);

    static QString Normalizar(const QString &documento);

private:
    QHash<QString, Cliente> m_cpf;
    QHash<QString, Cliente> m_cnpj;
};
