#pragma once

#include <QString>

// One workstation of the benchmark, run in a process of its own: the
// program's start with its own user, then the office's work in loops with
// think times until its time is up. Each operation prints a line
//   M <operation> <microseconds> <CPU microseconds of the workstation>
//     <ok|conflito|erro|nada> [the message the user got]
// and each settlement its amount, "V <cents>".
namespace Estacao {

struct Parametros
{
    QString banco; // the server's connection string
    QString senha; // SYSDBA's
    int numero = 1; // 1..N; the user is Mundo::PrimeiroUsuario + numero
    int segundos = 60;
    int pensarMs = 2000; // the longest think time between operations
    QString pasta; // where its PDFs and spreadsheets go
    int clientes = 0; // picks its clients among the first ones (0: all)
};

int Rodar(const Parametros &p);

} // namespace Estacao
