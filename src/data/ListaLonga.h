#pragma once

#include "data/Dataset.h"

// How the list windows (clients, prospects) read a list of any length: a
// window of rows in memory, read by key, and the keys a few screens at the
// opening and a short batch at each turn of the event loop (reading a key
// costs a row of the table in the list's order: small batches keep the
// window answering while the count completes); going to the last row does
// not wait for them.
namespace ListaLonga {
inline void Configurar(Dataset &lista)
{
    lista.setRowWindow(Dataset::ListWindow);
    lista.setFetchSizes(20, 10); // in rows: 1,000 keys first, 500 a turn
    lista.setLastRowsAhead(true);
}
} // namespace ListaLonga
