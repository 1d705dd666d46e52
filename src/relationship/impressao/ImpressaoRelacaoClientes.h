#pragma once

#include <QString>

class Dataset;
class QWidget;
class TdtmSistema;

// The client list report ("Relação de Clientes", the same layout the client
// window prints) over the rows of a client list, in the report viewer.
inline const QString NomeRelacaoClientes = QStringLiteral("Relação de Clientes");
void ImprimirRelacaoClientes(TdtmSistema &sistema, const Dataset &clientes, QWidget *pai = nullptr);
