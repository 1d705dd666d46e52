#pragma once

#include <QDate>
#include <QString>

// The document a receiving account prints.
enum class TipoRelatorioCobranca { Nenhum, Recibo, Boleto, Carne, Formulario, Duplicata };

// What a run of "Impressão de Cobrança" prints: the caller's inputs and the
// choices of the window's own fields.
struct EntradasCobranca
{
    // 'F': by receivable (IdRecebimento) or by launch (IdLancamento and
    // TipoLancamento); 'S': by the due dates and the current account below;
    // any other value adds no selection condition.
    QChar ModoSelecao;
    int IdRecebimento = 0;
    int IdLancamento = 0;
    QString TipoLancamento;
    // 'I': through the report viewer; 'E': e-mailed as PDF; else nothing.
    QChar AcaoCobranca;
    // 'C': bank slips, booklets, forms and receipts; 'D': duplicatas.
    QChar TipoCobranca;
    // With 'C', the document the clerk chose (a receipt, or a slip or a
    // booklet of a bank account); Nenhum: each receiving account decides.
    TipoRelatorioCobranca Documento = TipoRelatorioCobranca::Nenhum;
    // "I": each client's receivables from the latest due date.
    QString OrdemCobranca;
    QString EmailDestinatario;
    QString EmailAssunto;
    QString EmailMensagem;

    // The window's fields: 0 is "Todos".
    int IdCliente = 0;
    int IdCentroCusto = 0;
    int IdContaCorrente = 0; // ID_PLANOCONTA of the chosen current account (mode 'S')
    QDate DataInicial; // null: no lower bound (mode 'S')
    QDate DataFinal;
    bool ContraApresentacao = false;
    bool Comprovante = false;

    // The slips of one receivable, through the viewer.
    static EntradasCobranca DoRecebimento(int idRecebimento);
    // The slips of one launch (the instalments of an agreement), through
    // the viewer.
    static EntradasCobranca DoLancamento(int idLancamento, const QString &tipoLancamento);
};
