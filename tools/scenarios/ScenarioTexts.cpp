/*
 * Supplies the spoken lines, narration, headings and titles of the scenarios in English, French
 * and German. Each language is built by its own function as one brace list, and scenarioLanguages
 * gathers the three into a vector that is made once and shared by its callers. The texts are
 * templates: {first}, %d and %s stand in them unfilled. Since only its position says what a text
 * is, the three lists have to be edited side by side.
 */
#include "tools/scenarios/ScenarioTexts.h"

namespace zorvi {
namespace scenarios {
namespace {

// Lines are at most about 34 characters: the message label does not wrap.
ScenarioLanguage english() {
    // The values are matched to the fields of ScenarioLanguage by order alone. Many neighbours are
    // plain strings, so two swapped texts would still compile and simply turn up in the wrong
    // place. The eight spoken lines, four narration lines, four prologue lines and three closing
    // lines have the same counts in all languages; keep them equal when adding one, so that an
    // index valid in one language is valid in the others. The birthday titles run Teppei, Naomi,
    // Takeru, Rei, which is not the order of the name list at the top.
    return {
        "en",
        {"Teppei", "Takeru", "Rei", "Naomi"},
        {
            "Hey, {first}. You're late…\nI was starting to worry.",
            "Don't look at me like that.\nI only came because you asked.",
            "Stay a little longer, will you?\nThe night is still young.",
            "You always find me when\nI least expect it, {first}.",
            "Let's take the long way home.\nI'm in no hurry today.",
            "I made too much coffee.\nWill you help me finish it?",
            "If anyone bothers you,\ncome to me first. Promise?",
            "That smile of yours…\nit isn't fair, you know.",
        },
        {
            "The streetlights came on\none by one.",
            "A warm breeze carried\nthe scent of rain.",
            "The café was almost empty\nat this hour.",
            "Somewhere a train whistled\nin the distance.",
        },
        {
            "A new city, a new job,\nand not a single friend yet.",
            "{first}, you told yourself:\nthis time, things will change.",
            "The office on the fifth floor\nwas brighter than you expected.",
            "Four very different smiles…\nand one was meant for you.",
        },
        "Will you come with me tonight,\n{first}?",
        "You nodded, and he smiled\nas if he had won something.",
        "(Some days later…)",
        "(A bonus story: the same day, seen another way…)",
        {"Whatever comes next,\nI want it to be with you.",
         "Let's keep going like this,\nyou and me.", "Take care of yourself,\n{first}. I mean it."},
        "Chapter %d · Episode %d",
        "Final chapter · Episode %d",
        "Prologue · Episode %d",
        "%s · Part %d · Episode %d",
        "%s · Prologue",
        "%s · Story %d · Episode %d",
        "%s · Chapter %d",
        "%s · Prologue %d",
        {"Happy New Year!", "Sweet Holiday", "Spring Date", "What If He Were…?!", "Love & Travel",
         "Wedding Waltz", "Romantic Summer", "Lovers' Vacation", "Butler's Dream", "Fantasy World",
         "Trick or Love", "Christmas Kiss"},
        {"Teppei's Birthday", "Naomi's Birthday", "Takeru's Birthday", "Rei's Birthday",
         "Rainy Season Date", "Tanabata", "Ghost Panic", "Lovers' Night in Winter", "Another Face",
         "Sweet Gaze", "Downtown Date", "Lovers' Night", "Business Trip Abroad"},
        "Bonus story · Chapter %d · Episode %d",
    };
}

// Follows the English list entry by entry, with the same twelve event titles and thirteen
// side-story titles. A title is known only by its place, so a new one must go in at the same index
// in each language.
ScenarioLanguage french() {
    // Line breaks are set for each translation on its own: the train line has two rows in English
    // and one here. When measuring a row, count characters and not bytes, because in UTF-8 an "é"
    // takes two bytes and a "…" three.
    return {
        "fr",
        {"Teppei", "Takeru", "Rei", "Naomi"},
        {
            "Hé, {first}. Tu es en retard…\nJe commençais à m'inquiéter.",
            "Ne me regarde pas comme ça.\nJe suis venu pour toi, c'est tout.",
            "Reste encore un peu, d'accord ?\nLa nuit ne fait que commencer.",
            "Tu me trouves toujours quand\nje m'y attends le moins, {first}.",
            "Prenons le chemin le plus long.\nRien ne me presse aujourd'hui.",
            "J'ai fait trop de café.\nTu m'aides à le finir ?",
            "Si quelqu'un t'embête,\nviens me voir d'abord. Promis ?",
            "Ce sourire…\nce n'est pas juste, tu sais.",
        },
        {
            "Les réverbères s'allumèrent\nun à un.",
            "Une brise tiède apportait\nl'odeur de la pluie.",
            "Le café était presque vide\nà cette heure-là.",
            "Au loin, un train siffla.",
        },
        {
            "Une nouvelle ville, un nouveau\ntravail, et pas encore d'amis.",
            "{first}, tu t'es dit :\ncette fois, tout va changer.",
            "Le bureau du cinquième étage\nétait plus lumineux que prévu.",
            "Quatre sourires bien différents…\net l'un d'eux était pour toi.",
        },
        "Tu viens avec moi ce soir,\n{first} ?",
        "Tu as hoché la tête, et il a souri\ncomme s'il avait gagné.",
        "(Quelques jours plus tard…)",
        "(Une histoire bonus : la même journée, autrement…)",
        {"Quoi qu'il arrive,\nje veux que ce soit avec toi.", "Continuons comme ça,\ntoi et moi.",
         "Prends soin de toi,\n{first}. Je suis sérieux."},
        "Chapitre %d · Épisode %d",
        "Dernier chapitre · Épisode %d",
        "Prologue · Épisode %d",
        "%s · Partie %d · Épisode %d",
        "%s · Prologue",
        "%s · Histoire %d · Épisode %d",
        "%s · Chapitre %d",
        "%s · Prologue %d",
        {"Bonne année !", "Douce fête", "Rendez-vous de printemps", "Et s'il était… ?!",
         "Amour et voyage", "Valse nuptiale", "Été romantique", "Vacances d'amoureux",
         "Le rêve du majordome", "Monde fantastique", "Un bonbon ou l'amour", "Baiser de Noël"},
        {"L'anniversaire de Teppei", "L'anniversaire de Naomi", "L'anniversaire de Takeru",
         "L'anniversaire de Rei", "Rendez-vous sous la pluie", "Tanabata", "Panique fantôme",
         "Nuit d'hiver à deux", "Un autre visage", "Doux regard", "Balade en ville", "Nuit à deux",
         "Voyage d'affaires à l'étranger"},
        "Histoire bonus · Chapitre %d · Épisode %d",
    };
}

// {first} may stand anywhere in a text: the fourth spoken line has it in the middle of the first
// row here, but at the end of the second in English and French. Its spelling, braces included,
// must stay the same in all languages.
ScenarioLanguage german() {
    // Headings may be reworded, but their markers must keep number, type and order. "%s · Teil %d
    // · Episode %d" takes a string and then two integers, as its English and French counterparts
    // do; with printf-style formatting, a %s where an integer is passed is undefined behaviour. A
    // literal percent sign in a heading would have to be written as %%.
    return {
        "de",
        {"Teppei", "Takeru", "Rei", "Naomi"},
        {
            "Hey, {first}. Du bist spät dran…\nIch habe mir Sorgen gemacht.",
            "Sieh mich nicht so an.\nIch bin nur deinetwegen hier.",
            "Bleib noch ein bisschen, ja?\nDie Nacht ist noch jung.",
            "Immer findest du mich, {first},\nwenn ich nicht damit rechne.",
            "Lass uns den langen Weg nehmen.\nHeute habe ich es nicht eilig.",
            "Ich habe zu viel Kaffee gekocht.\nHilfst du mir beim Austrinken?",
            "Wenn dich jemand ärgert,\nkommst du zuerst zu mir. Ja?",
            "Dieses Lächeln…\ndas ist nicht fair, weißt du.",
        },
        {
            "Die Straßenlaternen gingen\neine nach der anderen an.",
            "Ein warmer Wind trug\nden Duft von Regen heran.",
            "Das Café war um diese Zeit\nfast leer.",
            "Irgendwo in der Ferne\npfiff ein Zug.",
        },
        {
            "Eine neue Stadt, ein neuer Job\nund noch keine Freunde.",
            "{first}, du hast dir gesagt:\nDiesmal wird alles anders.",
            "Das Büro im fünften Stock\nwar heller als erwartet.",
            "Vier ganz verschiedene Lächeln…\nund eines galt dir.",
        },
        "Kommst du heute Abend mit,\n{first}?",
        "Du nicktest, und er lächelte,\nals hätte er etwas gewonnen.",
        "(Ein paar Tage später…)",
        "(Eine Bonusgeschichte: derselbe Tag, anders erzählt…)",
        {"Was auch kommt –\nich will es mit dir erleben.", "Lass uns so weitermachen,\ndu und ich.",
         "Pass auf dich auf,\n{first}. Ich meine es ernst."},
        "Kapitel %d · Episode %d",
        "Letztes Kapitel · Episode %d",
        "Prolog · Episode %d",
        "%s · Teil %d · Episode %d",
        "%s · Prolog",
        "%s · Geschichte %d · Episode %d",
        "%s · Kapitel %d",
        "%s · Prolog %d",
        {"Frohes neues Jahr!", "Süßer Feiertag", "Frühlingsdate", "Was wäre, wenn er…?!",
         "Liebe & Reisen", "Hochzeitswalzer", "Romantischer Sommer", "Urlaub zu zweit",
         "Der Traum des Butlers", "Fantasiewelt", "Süßes oder Liebe", "Weihnachtskuss"},
        {"Teppeis Geburtstag", "Naomis Geburtstag", "Takerus Geburtstag", "Reis Geburtstag",
         "Date in der Regenzeit", "Tanabata", "Geisterpanik", "Winternacht zu zweit",
         "Ein anderes Gesicht", "Süßer Blick", "Stadtbummel", "Nacht zu zweit",
         "Geschäftsreise ins Ausland"},
        "Bonusgeschichte · Kapitel %d · Episode %d",
    };
}

}  // namespace

// The order is English, French, German. A further language needs its own function above and an
// entry in this list; without the entry its texts are never returned.
const std::vector<ScenarioLanguage>& scenarioLanguages() {
    // A local static is built on the first call, and C++ makes that safe even when several threads
    // call at once. Later calls return the same vector without building the texts again, so
    // references into it stay valid until the program shuts down. It is const, so a caller that
    // wants to fill in the markers must work on a copy of the text.
    static const std::vector<ScenarioLanguage> languages = {english(), french(), german()};
    return languages;
}

}  // namespace scenarios
}  // namespace zorvi
