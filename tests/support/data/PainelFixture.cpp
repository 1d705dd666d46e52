/*
 * Seeds the collections dashboard fixture. It runs CobrancaFixture::Criar first, then inserts the
 * receivables and follow-up history rows from the static arrays below, and finally adds two
 * attendants and two payment forms. Null text pointers and zero keys become SQL NULL through the
 * small helpers. Every statement is bound with parameters, and the first one that fails ends the
 * run with false.
 */
#include "support/data/PainelFixture.h"

#include "data/Connection.h"
#include "support/data/CobrancaFixture.h"

#include <QVariant>

namespace PainelFixture {

namespace {

// One FSC_RECEBIMENTOS row, with its fields in the order the INSERT binds them; a nullptr text
// stands for a NULL column and amounts are written as decimal text.
struct Linha
{
    // plano is bound to ID_CONTA_DEBITO; 999 in row 2011 is the ledger account of no client.
    int id, plano;
    const char *vencimento, *valor, *situacao, *tipo, *lancamento;
    // Bound to ID_LANCAMENTO. For FSC rows it repeats the row's own id, while the instalments of
    // one DEB agreement share it (3001 to 3003 all carry 4).
    int idLancamento;
    const char *dataLancamento, *recebido, *recebidoValor;
    // ID_FORMA_CREDITO; 0 goes through Chave and is stored as NULL.
    int forma;
    // The amount paid in each form. A non-null forma2 also sets ID_FORMA_CREDITO_2 to 2, so row
    // 2008 splits 100 into 60 in form 1 and 40 in form 2.
    const char *forma1, *forma2;
};

// Receivables added to the fixture's (ledger accounts 501 Carlos .. 505 Eva).
const Linha Recebimentos[] = {
    // Overdue by range: 42 and 60 days (31-60), 61 (61-90), 152 (91-180), 181 and 336 (> 180).
    { 2001, 505, "2023-12-20", "150", "A", "R", "FSC", 2001, nullptr, nullptr, nullptr, 0, nullptr, nullptr },
    { 2003, 505, "2023-12-02", "15", "A", "R", "FSC", 2003, nullptr, nullptr, nullptr, 0, nullptr, nullptr },
    { 2004, 505, "2023-12-01", "5", "A", "R", "FSC", 2004, nullptr, nullptr, nullptr, 0, nullptr, nullptr },
    { 2005, 505, "2023-09-01", "250", "A", "R", "FSC", 2005, nullptr, nullptr, nullptr, 0, nullptr, nullptr },
    { 2006, 505, "2023-03-01", "999.99", "A", "R", "FSC", 2006, nullptr, nullptr, nullptr, 0, nullptr, nullptr },
    { 2007, 505, "2023-08-03", "1", "A", "R", "FSC", 2007, nullptr, nullptr, nullptr, 0, nullptr, nullptr },
    // Not open: settled (with two forms, this month), closed 'X', a
    // simulation, another ledger's.
    { 2008, 505, "2023-06-01", "100", "B", "R", "FSC", 2008, nullptr, "2024-01-15", "100", 1, "60", "40" },
    { 2009, 505, "2023-12-20", "7000", "X", "R", "FSC", 2009, nullptr, nullptr, nullptr, 0, nullptr, nullptr },
    { 2010, 505, "2023-12-20", "7000", "A", "S", "FSC", 2010, nullptr, nullptr, nullptr, 0, nullptr, nullptr },
    { 2011, 999, "2023-12-20", "7000", "A", "R", "FSC", 2011, nullptr, nullptr, nullptr, 0, nullptr, nullptr },
    // Falling due: today, in 7 days, 8, 30 and 31.
    { 2012, 505, "2024-01-31", "10", "A", "R", "FSC", 2012, nullptr, nullptr, nullptr, 0, nullptr, nullptr },
    { 2013, 505, "2024-02-07", "20", "A", "R", "FSC", 2013, nullptr, nullptr, nullptr, 0, nullptr, nullptr },
    { 2014, 505, "2024-02-08", "30", "A", "R", "FSC", 2014, nullptr, nullptr, nullptr, 0, nullptr, nullptr },
    { 2015, 505, "2024-03-01", "40", "A", "R", "FSC", 2015, nullptr, nullptr, nullptr, 0, nullptr, nullptr },
    { 2016, 505, "2024-03-02", "9000", "A", "R", "FSC", 2016, nullptr, nullptr, nullptr, 0, nullptr, nullptr },
    // Received outside the month, or closed.
    { 2017, 505, "2023-06-01", "8000", "X", "R", "FSC", 2017, nullptr, "2024-01-25", "8000", 1, nullptr, nullptr },
    { 2018, 505, "2023-06-01", "8000", "B", "R", "FSC", 2018, nullptr, "2024-02-01", "8000", 1, nullptr, nullptr },
    // Agreement of Daniela on 10/01: entry and instalment 1 received on
    // their day, instalment 2 to fall due.
    { 3001, 504, "2024-01-10", "100", "B", "R", "DEB", 4, "2024-01-10", "2024-01-10", "100", 1, nullptr, nullptr },
    { 3002, 504, "2024-01-20", "100", "B", "R", "DEB", 4, "2024-01-10", "2024-01-20 16:00", "100", 1, nullptr,
        nullptr },
    { 3003, 504, "2024-02-20", "100", "A", "R", "DEB", 4, "2024-01-10", nullptr, nullptr, 0, nullptr, nullptr },
    // Agreement of Eva in December: one received late, one open after its day, one to fall due.
    { 3011, 505, "2023-12-15", "50", "B", "R", "DEB", 5, "2023-12-05", "2023-12-20", "50", 2, nullptr, nullptr },
    { 3012, 505, "2024-01-15", "50", "A", "R", "DEB", 5, "2023-12-05", nullptr, nullptr, 0, nullptr, nullptr },
    { 3013, 505, "2024-02-15", "50", "A", "R", "DEB", 5, "2023-12-05", nullptr, nullptr, 0, nullptr, nullptr },
    // Agreement of Bruno yesterday: due today and next month.
    { 3021, 503, "2024-01-31", "70", "A", "R", "DEB", 3, "2024-01-30", nullptr, nullptr, 0, nullptr, nullptr },
    { 3022, 503, "2024-02-29", "70", "A", "R", "DEB", 3, "2024-01-30", nullptr, nullptr, 0, nullptr, nullptr },
    // Carlos's agreement of November: one received on its day, one open after its day.
    { 3041, 501, "2023-11-20", "25", "B", "R", "DEB", 1, "2023-11-10", "2023-11-20", "25", 1, nullptr, nullptr },
    { 3042, 501, "2024-01-20", "25", "A", "R", "DEB", 1, "2023-11-10", nullptr, nullptr, 0, nullptr, nullptr },
    // Alice's agreement closed by another ('X') and a simulation ('S').
    { 3031, 502, "2024-01-06", "500", "X", "R", "DEB", 2, "2024-01-05", nullptr, nullptr, 0, nullptr, nullptr },
    { 3032, 502, "2024-01-31", "500", "A", "S", "DEB", 2, "2024-01-31", nullptr, nullptr, 0, nullptr, nullptr },
};

// One CRM_CLIENTES_HISTORICO row. data is the follow-up day, gravado the moment it was written,
// and funcionario is 0 when the row belongs to nobody.
struct Historico
{
    int id, cliente;
    const char *data, *gravado;
    int funcionario;
};

// Attendants 10 Ana (the fixture's), 11 Beto, 12 Caio.
const Historico Historicos[] = {
    { 301, 1, "2024-01-31", "2024-01-25 10:00", 10 }, // today
    { 302, 2, "2024-01-20", "2024-01-10 10:00", 10 }, // overdue
    { 303, 3, "2024-01-25", "2024-01-15 10:00", 11 }, // picked up by 304
    { 304, 3, "2024-01-26", "2024-01-26 11:00", 11 }, // a call, not a follow-up
    { 305, 4, "2024-01-31", "2024-01-30 10:00", 12 }, // today
    { 306, 5, "2024-01-29", "2024-01-02 10:00", 12 }, // picked up by 307
    { 307, 5, "2024-02-10", "2024-01-30 10:00", 12 }, // ahead
    { 308, 2, "2024-01-22", "2024-01-08 10:00", 12 }, // overdue
    { 310, 3, "2024-01-31", "2024-01-29 10:00", 0 }, // today, nobody's
};

// Dates and codes are passed as text, and a nullptr gives a null QVariant so the column is NULL.
QVariant Texto(const char *t)
{
    return t ? QVariant(QString::fromLatin1(t)) : QVariant();
}

QVariant Numero(const char *t)
{
    return t ? QVariant(QString::fromLatin1(t).toDouble()) : QVariant();
}

// Maps 0 to NULL, so an absent key is stored as no reference at all rather than a reference to row
// 0.
QVariant Chave(int id)
{
    return id ? QVariant(id) : QVariant();
}

} // namespace

// Returns false at the first failure, and the rows after it are not inserted.
bool Criar(Connection &banco)
{
    // The ledger accounts 501 to 505 and attendant 10 that these rows name come from this base
    // fixture, so it must run first.
    if (!CobrancaFixture::Criar(banco))
        return false;
    // TP_PRIORIDADE is fixed to 'N' in the SQL text, and the 15 placeholders match the 15 values
    // bound below, in order.
    const QString recebimento = QStringLiteral(
        "INSERT INTO FSC_RECEBIMENTOS (ID_RECEBIMENTO, ID_CONTA_DEBITO, DT_VENCIMENTO, VL_DOCUMENTO, TP_SITUACAO, "
        "TP_RECEBIMENTO, TP_LANCAMENTO, ID_LANCAMENTO, DT_LANCAMENTO, DT_RECEBIMENTO, VL_RECEBIMENTO, "
        "ID_FORMA_CREDITO, VL_FORMA_1, ID_FORMA_CREDITO_2, VL_FORMA_2, TP_PRIORIDADE) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N')");
    // forma2 feeds two parameters: it decides whether ID_FORMA_CREDITO_2 is 2 or NULL, and it
    // gives VL_FORMA_2.
    for (const Linha &r : Recebimentos)
        if (!banco.execute(recebimento,
                { r.id, r.plano, Texto(r.vencimento), Numero(r.valor), Texto(r.situacao), Texto(r.tipo),
                    Texto(r.lancamento), r.idLancamento, Texto(r.dataLancamento), Texto(r.recebido),
                    Numero(r.recebidoValor), Chave(r.forma), Numero(r.forma1), r.forma2 ? QVariant(2) : QVariant(),
                    Numero(r.forma2) }))
            return false;
    // Row 310 has funcionario 0, which Chave turns into a NULL ID_FUNCIONARIO: the follow-up that
    // is nobody's.
    for (const Historico &h : Historicos)
        if (!banco.execute(QStringLiteral("INSERT INTO CRM_CLIENTES_HISTORICO (ID_HISTORICO, ID_CLIENTE, "
                                          "DT_HISTORICO, DT_ATUALIZACAO, ID_FUNCIONARIO) VALUES (?, ?, ?, ?, ?)"),
                { h.id, h.cliente, Texto(h.data), Texto(h.gravado), Chave(h.funcionario) }))
            return false;
    // Attendants 11 and 12 are needed by the history rows above, and forms 1 and 2 by the split
    // payment of row 2008. The && chain stops at the first failed insert.
    return banco.execute(QStringLiteral("INSERT INTO TLV_FUNCIONARIOS (ID_FUNCIONARIO, ID_FUNCAO, TX_NOME) "
                                        "VALUES (11, 5, 'Beto')"))
        && banco.execute(QStringLiteral("INSERT INTO TLV_FUNCIONARIOS (ID_FUNCIONARIO, ID_FUNCAO, TX_NOME) "
                                        "VALUES (12, 5, 'Caio')"))
        && banco.execute(QStringLiteral("INSERT INTO FSC_FORMASRECEBIMENTO (ID_FORMARECEBIMENTO, TX_DESCRICAO) "
                                        "VALUES (1, 'Dinheiro')"))
        && banco.execute(QStringLiteral("INSERT INTO FSC_FORMASRECEBIMENTO (ID_FORMARECEBIMENTO, TX_DESCRICAO) "
                                        "VALUES (2, 'Cheque')"));
}

} // namespace PainelFixture
