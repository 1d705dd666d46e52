#pragma once

#include <QString>

class TdtmFiscaloria;
class TdtmRelvanta;

// "Converter Cliente para Potencial": the current client becomes a new
// prospect (its address, documents, segment and activity), its contacts
// become the prospect's contacts, its history the prospect's history, and
// the client turns inactive (its ledger account with it). The client, its
// contacts and history stay. Everything happens in one unit of work: when a
// step fails, nothing of it stays. A client whose CPF or CNPJ a prospect
// already has (digits and letters compared) is not converted: the user is
// told which prospect has it.
class ConversaoClientePotencial
{
public:
    ConversaoClientePotencial(TdtmFiscaloria &fiscaloria, TdtmRelvanta &relvanta);

    // The question the window asks before converting.
    static QString Pergunta(const QString &nomeCliente);
    // The refusal when a prospect already has the client's document.
    static QString MensagemDuplicado(const QString &nomePotencial);
    // Digits and letters only, letters in upper case.
    static QString Normalizar(const QString &documento);

    // Converts the current client; the new prospect's key, 0 when nothing
    // was converted.
    int Converter();
    // The key of a prospect with the CPF or CNPJ of the current client, and
    // its name; 0 when none.
    int PotencialComMesmoDocumento(QString *nome = nullptr) const;

private:
    bool CriarPotencial();
    bool CopiarContatos();
    bool CopiarHistorico();
    bool InativarCliente();

    TdtmFiscaloria &m_fiscaloria;
    TdtmRelvanta &m_relvanta;
};
