#pragma once

#include <QString>

#include <functional>

class Dataset;
class TdtmSistema;

// The record rules every data module gives its datasets:
// - after insert, the key gets the next identifier of the table's counter
//   (consumed even when the new row is cancelled), then the defaults;
// - before inserting into a detail whose master row is new, the master is
//   posted first and put back into edit;
// - before the first post of a numbered table, the document code comes from
//   the document counter unless one was typed;
// - before post, the row is stamped with the user and the time.
// A new row whose key or document number a counter could not hand out is
// not posted (the row stays in edit).
struct RegraTabela
{
    enum class Carimbo { UsuarioEData, SoData, Nenhum };

    QString campoChave;
    QString contador;
    Carimbo carimbo = Carimbo::UsuarioEData;
    std::function<void(Dataset &)> padroes;
    QString campoCodigo;
    QString contadorNumeracao;
};

void AplicarRegras(TdtmSistema &sistema, Dataset &dataset, const RegraTabela &regra);
