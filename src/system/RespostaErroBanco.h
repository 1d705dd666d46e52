#pragma once

#include "framework/services/Prompter.h"

#include <QString>

// What the program does with a database error, by its main code: the
// message shown, its kind, and whether the program goes on, stops, or offers
// to connect again.
struct RespostaErroBanco
{
    enum class Acao { Continuar, Parar, OferecerReconexao };
    MessageType tipo;
    QString mensagem;
    Acao acao;
};

// The location is named in the message of a network failure.
RespostaErroBanco RespostaParaErroBanco(long codigo, const QString &caminhoBanco);

struct DatabaseError;
// The code the program acts on. A session that was open and breaks (the
// server restarted or the network went down) reports a read, write or
// network failure rather than the lost-connection code; it is treated as a
// lost connection, so the user is offered to connect again. A failure to
// connect in the first place keeps its own code.
// A failed host lookup is reported inside a network error; it is answered
// with its own message.
long CodigoParaResposta(const DatabaseError &erro, bool sessaoAberta);

// Why the database file could not be opened, in Portuguese, naming the file
// (or its missing folder); empty when the error does not tell.
QString CausaErroBanco(const DatabaseError &erro, const QString &caminhoBanco);

// The answer to an error: by the code the program acts on, with its cause
// on a line of its own when one is known.
RespostaErroBanco RespostaParaErro(const DatabaseError &erro, bool sessaoAberta, const QString &caminhoBanco);

// Codes of the status vector the program acts on.
namespace CodigoErroBanco {
inline constexpr long InconsistenciaInterna = 335544333; // isc_bug_check
inline constexpr long BancoCorrompido = 335544335; // isc_db_corrupt
inline constexpr long Impasse = 335544336; // isc_deadlock
inline constexpr long ConflitoBloqueio = 335544345; // isc_lock_conflict
inline constexpr long ServidorIndisponivel = 335544375; // isc_unavailable
inline constexpr long Corrompido = 335544404; // isc_corrupt
inline constexpr long ChaveEstrangeira = 335544466; // isc_foreign_key
inline constexpr long ChaveDuplicada = 335544665; // isc_unique_key_violation
inline constexpr long ServidorNaoEncontrado = 335544704; // isc_net_lookup_err
inline constexpr long FalhaRede = 335544721; // isc_network_error
inline constexpr long ConexaoPerdida = 335544741; // isc_lost_db_connection
inline constexpr long ConexaoInterrompida = 335544648; // isc_conn_lost
inline constexpr long FalhaLeitura = 335544726; // isc_net_read_err
inline constexpr long FalhaEscrita = 335544727; // isc_net_write_err
inline constexpr long SessaoEncerrada = 335544856; // isc_att_shutdown
inline constexpr long ErroArquivo = 335544344; // isc_io_error
inline constexpr long FormatoInvalido = 335544323; // isc_bad_db_format
inline constexpr long MensagemInterna = 335544382; // isc_random
inline constexpr long AbertoPorOutraInstancia = 335545107; // isc_already_opened
// The embedded engine did not attach the local database in time (AttachTimeLimit).
inline constexpr long BancoLocalTravado = 900000001;
} // namespace CodigoErroBanco
