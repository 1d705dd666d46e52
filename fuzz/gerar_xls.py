#!/usr/bin/env python3
"""Writes the .xls files of the fuzz target planilha_xls: a tiny valid
workbook (the seed, fuzz/corpus/planilha_xls) and crafted ones that make
libfreexl misbehave inside freexl_open (fuzz/regressao/planilha_xls; the
one that spins until the time limit is a test fixture instead, to keep the
fuzzer fast).

A workbook is a compound file (512-byte sectors: header, one FAT sector,
one directory sector, then the "Workbook" stream) holding BIFF8 records.
    fuzz/gerar_xls.py            rewrites the files in the tree
"""
import os
import struct

AQUI = os.path.dirname(os.path.abspath(__file__))
SETOR = 512
FIM_DA_CADEIA = 0xFFFFFFFE
LIVRE = 0xFFFFFFFF


def registro(tipo, dados=b"", tamanho=None):
    """A BIFF record; tamanho: the length written, when it must lie."""
    return struct.pack("<HH", tipo, len(dados) if tamanho is None else tamanho) + dados


def bof(tipo):  # 0x0005 the workbook globals, 0x0010 a worksheet
    return registro(0x0809, struct.pack("<HHHHII", 0x0600, tipo, 0x0DBB, 0x07CC, 0, 6))


EOF_ = registro(0x000A)


def xf(formato):
    return registro(0x00E0, struct.pack("<HH", 0, formato) + bytes(16))


def folha(nome, posicao):
    return registro(0x0085, struct.pack("<IBBBB", posicao, 0, 0, len(nome), 0) + nome.encode("latin-1"))


def sst(textos):
    dados = struct.pack("<II", len(textos), len(textos))
    for t in textos:
        dados += struct.pack("<HB", len(t), 0) + t.encode("latin-1")
    return registro(0x00FC, dados)


def dimensao(linhas, colunas):
    return registro(0x0200, struct.pack("<IIHHH", 0, linhas, 0, colunas, 0))


def texto_sst(linha, coluna, indice):
    return registro(0x00FD, struct.pack("<HHHI", linha, coluna, 0, indice))


def numero(linha, coluna, valor, xf_=0):
    return registro(0x0203, struct.pack("<HHHd", linha, coluna, xf_, valor))


def livro(globais, celulas, linhas, colunas, xfs=(0,)):
    """The Workbook stream: globals with one sheet "Folha1", then the sheet."""
    antes = bof(0x0005) + b"".join(xf(f) for f in xfs)
    posicao = len(antes) + len(folha("Folha1", 0)) + len(globais) + len(EOF_)
    return (antes + folha("Folha1", posicao) + globais + EOF_
            + bof(0x0010) + dimensao(linhas, colunas) + celulas + EOF_)


def entrada(nome, tipo, inicio, tamanho, filho=LIVRE, tamanho_nome=None):
    """A 128-byte directory entry."""
    n = (nome + "\0").encode("utf-16-le")
    return (n.ljust(64, b"\0")
            + struct.pack("<HBB", len(n) if tamanho_nome is None else tamanho_nome, tipo, 1)
            + struct.pack("<III", LIVRE, LIVRE, filho) + bytes(16) + struct.pack("<I", 0)
            + bytes(16) + struct.pack("<III", inicio, tamanho, 0))


def arquivo(fluxo, tamanho_nome_raiz=None):
    """The compound file around the Workbook stream."""
    setores = (len(fluxo) + SETOR - 1) // SETOR
    fat = [0xFFFFFFFD, FIM_DA_CADEIA] + [3 + i for i in range(setores - 1)] + [FIM_DA_CADEIA]
    fat += [LIVRE] * (SETOR // 4 - len(fat))
    cabecalho = (bytes.fromhex("D0CF11E0A1B11AE1") + bytes(16)
                 + struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) + bytes(6)
                 + struct.pack("<IIIIIIIII", 0, 1, 1, 0, 4096, FIM_DA_CADEIA, 0, FIM_DA_CADEIA, 0)
                 + struct.pack("<I", 0) + struct.pack("<I", LIVRE) * 108)
    diretorio = (entrada("Root Entry", 5, FIM_DA_CADEIA, 0, filho=1, tamanho_nome=tamanho_nome_raiz)
                 + entrada("Workbook", 2, 2, len(fluxo)))
    return (cabecalho + struct.pack("<%dI" % len(fat), *fat) + diretorio.ljust(SETOR, b"\0")
            + fluxo.ljust(setores * SETOR, b"\0"))


def minima():
    """Two rows: a title and a client with an amount."""
    celulas = texto_sst(0, 0, 0) + texto_sst(0, 1, 1) + texto_sst(1, 0, 2) + numero(1, 1, 2.5)
    return arquivo(livro(sst(["TX_NOME", "NR_VALOR", "Padaria Central"]), celulas, 2, 2))


def continuacao_64k():
    """A shared text of 65,535 UTF-16 characters that the SST record starts
    and a 3-byte CONTINUE record "ends": the library copies the remaining
    131 KB from its 8 KB record buffer. The bytes left in that buffer by the
    SST record end in an unpaired surrogate, so that the conversion fails
    and the file is refused the same way on every run."""
    inicio = struct.pack("<II", 1, 1) + struct.pack("<HB", 0xFFFF, 1) + "ab".encode("utf-16-le")
    resto = "x".encode("utf-16-le") * 40 + b"\x00\xDC" * 8
    globais = registro(0x00FC, inicio + resto) + registro(0x003C, b"\x01" + "c".encode("utf-16-le"))
    return arquivo(livro(globais, texto_sst(0, 0, 0), 1, 1))


def nome_64k():
    """The root entry's name says 65,535 bytes in a 64-byte field: the
    library converts them from its stack buffer."""
    return arquivo(livro(sst(["TX_NOME"]), texto_sst(0, 0, 0), 1, 1), tamanho_nome_raiz=0xFFFF)


def datas_2_bilhoes():
    """Dates 2,000,000,000 days after 1900: the library counts them a day
    at a time, for each cell."""
    celulas = b"".join(numero(i, 0, 2.0e9) for i in range(64))
    return arquivo(livro(b"", celulas, 64, 1, xfs=(14,)))


ARQUIVOS = {
    "corpus/planilha_xls/minima.xls": minima,
    "regressao/planilha_xls/sst_continuacao_64k.xls": continuacao_64k,
    "regressao/planilha_xls/nome_de_entrada_64k.xls": nome_64k,
    "../tests/fixtures/datas_2_bilhoes_de_dias.xls": datas_2_bilhoes,
}

if __name__ == "__main__":
    for caminho, fazer in ARQUIVOS.items():
        destino = os.path.normpath(os.path.join(AQUI, caminho))
        os.makedirs(os.path.dirname(destino), exist_ok=True)
        with open(destino, "wb") as f:
            f.write(fazer())
        print(destino)
