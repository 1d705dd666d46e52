#pragma once

class Dataset;

// After a selection the clerk ran: when the list came back empty, he is told
// so (SelecaoPotenciais::MensagemSemRegistros, as in "Clientes Potenciais")
// instead of being left with an empty grid. True when it was empty.
bool AvisarSelecaoVazia(const Dataset &lista);
