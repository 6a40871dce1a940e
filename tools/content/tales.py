# SPDX-License-Identifier: GPL-3.0-or-later
"""The sample tales, retold for six-year-olds, and the writer of their 8-line files.

A tale file is read as Windows-1252 with CR LF line ends, so it is written that way
here; the picture scenes in scenes_*.py follow these six parts in the same order.
"""
import os
import sys

# Base name -> (title, author, six parts). Each part is one line on screen and one tile
# in the sentence games, so it stays short and never repeats another part's text.
TALES = {
    "CAPPUCCETTO": (
        "Cappuccetto Rosso",
        "Charles Perrault",
        [
            "C'era una volta una bambina con un cappuccio rosso. La mamma le diede un cestino "
            "con il pane e la torta per la nonna malata.",
            "Nel bosco Cappuccetto Rosso incontrò il lupo. «Dove vai?» chiese il lupo. "
            "«Vado dalla nonna!» rispose lei.",
            "Il lupo corse per una strada più corta e arrivò per primo alla casetta della nonna. "
            "Bussò alla porta: toc, toc!",
            "Il lupo chiuse la nonna nell'armadio e si infilò nel letto con la sua cuffia. "
            "Cappuccetto Rosso entrò e disse: «Nonna, che bocca grande hai!»",
            "Il lupo saltò giù dal letto, ma per fortuna arrivò il cacciatore. "
            "Il lupo scappò nel bosco e non tornò mai più.",
            "Il cacciatore aprì l'armadio e liberò la nonna. "
            "Poi tutti insieme mangiarono la torta, felici e contenti.",
        ],
    ),
    "PORCELLINI": (
        "I tre porcellini",
        "Tradizione popolare",
        [
            "C'erano una volta tre porcellini fratelli. Un bel mattino salutarono la mamma "
            "e partirono per costruire ognuno la sua casetta.",
            "Il primo porcellino costruì in fretta una casetta di paglia. "
            "Poi si mise a suonare il flauto tutto il giorno.",
            "Il secondo porcellino costruì una casetta di legno. "
            "Batteva i chiodi con il martello e cantava: «Che bella casetta!»",
            "Il terzo porcellino lavorò tanto, mattone dopo mattone. "
            "Costruì una casa forte di mattoni rossi, con un bel camino.",
            "Arrivò il lupo cattivo e soffiò forte forte. "
            "La casetta di paglia e la casetta di legno volarono via!",
            "I porcellini corsero nella casa di mattoni e il lupo non riuscì a buttarla giù. "
            "Scappò via e i tre porcellini fecero festa.",
        ],
    ),
    "LEPRE": (
        "La lepre e la tartaruga",
        "Esopo",
        [
            "La lepre rideva sempre della tartaruga: «Come sei lenta!» "
            "La tartaruga rispose: «Facciamo una gara e vediamo chi vince!»",
            "Tutti gli animali del bosco vennero a vedere la gara. "
            "La volpe alzò la bandiera e gridò: «Pronti, partenza, via!»",
            "La lepre corse via veloce come il vento e sparì dietro la collina. "
            "La tartaruga camminava piano piano.",
            "La lepre era così avanti che si sdraiò sotto un albero. "
            "Faceva caldo e lei si addormentò.",
            "La tartaruga non si fermò mai, neppure di notte sotto la luna. "
            "Passo dopo passo, superò la lepre che dormiva.",
            "La tartaruga tagliò il traguardo e vinse la gara! "
            "Tutti gli animali fecero festa: chi va piano va sano e va lontano.",
        ],
    ),
    "ANATROCCOLO": (
        "Il brutto anatroccolo",
        "Hans Christian Andersen",
        [
            "Mamma anatra covava le uova vicino allo stagno. "
            "Nacquero tanti anatroccoli gialli e uno grigio e grande: «Com'è brutto!» dissero tutti.",
            "Nella fattoria tutti prendevano in giro l'anatroccolo grigio. "
            "Nessuno voleva giocare con lui e lui era tanto triste.",
            "Così l'anatroccolo scappò via tutto solo. "
            "Camminò per i campi e per i prati, lontano lontano.",
            "Poi arrivò l'inverno. La neve copriva tutto e lo stagno era ghiacciato: "
            "l'anatroccolo aveva tanto freddo.",
            "In primavera l'anatroccolo vide volare nel cielo dei bellissimi cigni bianchi. "
            "«Come vorrei essere come loro!» pensò.",
            "Si guardò nell'acqua del lago e vide che era diventato un cigno bianco! "
            "Gli altri cigni lo salutarono e lui fu felice.",
        ],
    ),
}


def ScriviFiabe(cartella):
    os.makedirs(cartella, exist_ok=True)
    for nome, (titolo, autore, brani) in TALES.items():
        assert len(brani) == 6, nome
        righe = [titolo, autore] + brani
        with open(os.path.join(cartella, nome + ".TXT"), "wb") as f:
            f.write("".join(r + "\r\n" for r in righe).encode("cp1252"))


if __name__ == "__main__":
    ScriviFiabe(sys.argv[1])
