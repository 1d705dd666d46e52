#pragma once

#include <QDateTime>
#include <QString>

class Connection;

// Who receives a Pix: the key as the Pix directory holds it, the name and
// the city as the BR Code takes them (see funcoes/uPix.h).
struct RecebedorPix
{
    QString chave;
    QString nome;
    QString cidade;
    bool preenchido() const { return !chave.isEmpty(); }
};

// The Pix settings (CRM_PIX): one receiver a receiving bank account and the
// company's own (account 0), which serves the accounts without a key; the
// company's row also says whether bank slips print its static Pix and keeps
// the WhatsApp message. A database made before the table reads as empty
// settings; the first save creates it.
namespace ConfiguracaoPix {

inline constexpr int Empresa = 0;
// The WhatsApp message when the company has not written its own.
inline const QString MensagemPadrao
    = QStringLiteral("Olá, {nome}! Segue a cobrança de R$ {valor}, com vencimento em {vencimento}.\n"
                     "Pix Copia e Cola: {pix}\nLinha digitável: {linha}");

// The row as stored; empty when there is none.
RecebedorPix Ler(Connection &conexao, int idContaBancaria);
// The account's receiver when it has a key, otherwise the company's.
RecebedorPix Recebedor(Connection &conexao, int idContaBancaria);
// Checks the key, the name and the city and stores them as the BR Code
// takes them; a receiver without a key removes the account's own. Empty
// when stored, otherwise the message for the clerk (nothing is stored).
QString Gravar(
    Connection &conexao, int idContaBancaria, const RecebedorPix &recebedor, int idUsuario, const QDateTime &momento);

struct Opcoes
{
    bool boletos = false; // bank slips print the company's static Pix
    QString mensagem; // empty: MensagemPadrao
};
Opcoes LerOpcoes(Connection &conexao);
bool GravarOpcoes(Connection &conexao, const Opcoes &opcoes, int idUsuario, const QDateTime &momento);
// The WhatsApp message to fill: the company's, else MensagemPadrao.
QString Mensagem(Connection &conexao);

} // namespace ConfiguracaoPix
