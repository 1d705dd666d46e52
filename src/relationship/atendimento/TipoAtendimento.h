#pragma once

#include <QString>

class Dataset;
class TdtmFiscaloria;
class TdtmRelvanta;

// What the attendance windows and reports change with the kind of record
// they work on, clients or prospects: tables, columns, captions and the
// shared datasets of the data modules.
struct TipoAtendimento
{
    QString tabela; // "FSC_CLIENTES", "CRM_POTENCIAIS"
    QString chave; // "ID_CLIENTE", "ID_POTENCIAL"
    QString codigo; // "CD_CLIENTE", "CD_POTENCIAL"
    QString historico; // "CRM_CLIENTES_HISTORICO", "CRM_POTENCIAIS_HISTORICO"
    QString aliasNome; // the record's name in the report query: "TX_CLIENTE", "TX_POTENCIAL"
    QString sqlPadrao; // the list's SQL when no selection holds it
    QString tituloAtendimento; // "Atendimento a Clientes", "Atendimento a Potenciais"
    QString tituloRelatorio; // "Relatório de Atendimento a Clientes", ...
    QString grupoRegistro; // " Cliente ", " Potencial "
    QString prefixoFiltro; // "Cliente: ", "Potencial: "
    QString nomeRelacao; // the list report the attendance window prints
    bool semHistorico = false; // the selection offers "Sem Histórico"
    bool potenciais = false;

    static const TipoAtendimento &Clientes();
    static const TipoAtendimento &Potenciais();

    // The shared datasets of the kind: the record list, its contacts and
    // its history.
    Dataset *Lista(TdtmRelvanta &relvanta, TdtmFiscaloria &fiscaloria) const;
    Dataset *Contatos(TdtmRelvanta &relvanta, TdtmFiscaloria &fiscaloria) const;
    Dataset *Historico(TdtmRelvanta &relvanta) const;
};
