# Writes library.json (the seed's vocabulary) from the lists below. Run: python3 make_library.py
import json

def lesson(idx, name, words):
    assert len(words) >= 20, name
    return {"idx": idx, "name": name, "words": [
        {"eng": w[0], "kor": w[1], "diction": w[2], "speech": w[3], "example": w[4], "exampleKor": w[5],
         "comment": w[6] if len(w) > 6 else ""} for w in words]}

family = [
    ("mother", "어머니, 엄마", "ˈmʌðər", "n", "My (mother) cooks dinner every evening.", "우리 어머니는 매일 저녁 식사를 요리하신다."),
    ("father", "아버지, 아빠", "ˈfɑːðər", "n", "His (father) works at a bank.", "그의 아버지는 은행에서 일하신다."),
    ("brother", "형, 오빠, 남동생", "ˈbrʌðər", "n", "My little (brother) is seven years old.", "내 남동생은 일곱 살이다."),
    ("sister", "누나, 언니, 여동생", "ˈsɪstər", "n", "Her (sister) plays the piano well.", "그녀의 여동생은 피아노를 잘 친다."),
    ("grandmother", "할머니", "ˈɡrænmʌðər", "n", "We visit our (grandmother) every Sunday.", "우리는 일요일마다 할머니 댁을 방문한다."),
    ("grandfather", "할아버지", "ˈɡrænfɑːðər", "n", "My (grandfather) tells funny stories.", "우리 할아버지는 재미있는 이야기를 해 주신다."),
    ("uncle", "삼촌, 외삼촌", "ˈʌŋkl", "n", "My (uncle) lives in Busan.", "우리 삼촌은 부산에 사신다."),
    ("aunt", "이모, 고모", "ænt", "n", "My (aunt) gave me a birthday card.", "이모가 나에게 생일 카드를 주셨다."),
    ("cousin", "사촌", "ˈkʌzn", "n", "I played soccer with my (cousin).", "나는 사촌과 축구를 했다."),
    ("baby", "아기", "ˈbeɪbi", "n", "The (baby) is sleeping now.", "아기가 지금 자고 있다."),
    ("parent", "부모 (중 한 사람)", "ˈpeərənt", "n", "Every (parent) wants a happy child.", "모든 부모는 행복한 아이를 원한다."),
    ("son", "아들", "sʌn", "n", "Their (son) is a doctor.", "그들의 아들은 의사이다."),
    ("daughter", "딸", "ˈdɔːtər", "n", "She has one (daughter).", "그녀에게는 딸이 하나 있다."),
    ("friend", "친구", "frend", "n", "Mina is my best (friend).", "미나는 나의 가장 친한 친구이다."),
    ("neighbor", "이웃", "ˈneɪbər", "n", "Our (neighbor) has a big dog.", "우리 이웃은 큰 개를 키운다."),
    ("family", "가족", "ˈfæməli", "n", "There are four people in my (family).", "우리 가족은 네 명이다."),
    ("husband", "남편", "ˈhʌzbənd", "n", "Her (husband) is very kind.", "그녀의 남편은 매우 친절하다."),
    ("wife", "아내", "waɪf", "n", "He bought flowers for his (wife).", "그는 아내를 위해 꽃을 샀다."),
    ("child", "아이, 어린이", "tʃaɪld", "n", "Every (child) loves toys.", "모든 아이는 장난감을 좋아한다.", "복수형은 children"),
    ("people", "사람들", "ˈpiːpl", "n", "Many (people) came to the party.", "많은 사람들이 파티에 왔다."),
]
food = [
    ("apple", "사과", "ˈæpl", "n", "I eat an (apple) every morning.", "나는 매일 아침 사과를 하나 먹는다."),
    ("bread", "빵", "bred", "n", "She bought some (bread) at the bakery.", "그녀는 빵집에서 빵을 좀 샀다."),
    ("rice", "쌀, 밥", "raɪs", "n", "Koreans eat (rice) with most meals.", "한국 사람들은 대부분의 식사에 밥을 먹는다."),
    ("milk", "우유", "mɪlk", "n", "Please drink your (milk).", "우유를 마시렴."),
    ("water", "물", "ˈwɔːtər", "n", "Can I have a glass of (water)?", "물 한 잔 주시겠어요?"),
    ("egg", "달걀", "eɡ", "n", "He boiled an (egg) for breakfast.", "그는 아침 식사로 달걀을 삶았다."),
    ("cheese", "치즈", "tʃiːz", "n", "This pizza has a lot of (cheese).", "이 피자에는 치즈가 많이 들어 있다."),
    ("meat", "고기", "miːt", "n", "My brother does not eat (meat).", "내 동생은 고기를 먹지 않는다."),
    ("fish", "물고기, 생선", "fɪʃ", "n", "We had grilled (fish) for lunch.", "우리는 점심으로 생선구이를 먹었다."),
    ("vegetable", "채소", "ˈvedʒtəbl", "n", "Carrots are my favorite (vegetable).", "당근은 내가 가장 좋아하는 채소이다."),
    ("soup", "수프, 국", "suːp", "n", "The (soup) is too hot.", "국이 너무 뜨겁다."),
    ("sugar", "설탕", "ˈʃʊɡər", "n", "Do you take (sugar) in your tea?", "차에 설탕을 넣으세요?"),
    ("salt", "소금", "sɔːlt", "n", "Add a little (salt) to the water.", "물에 소금을 조금 넣어라."),
    ("breakfast", "아침 식사", "ˈbrekfəst", "n", "I have (breakfast) at seven.", "나는 일곱 시에 아침을 먹는다."),
    ("lunch", "점심 식사", "lʌntʃ", "n", "Let's have (lunch) together.", "같이 점심 먹자."),
    ("dinner", "저녁 식사", "ˈdɪnər", "n", "We ate (dinner) at a restaurant.", "우리는 식당에서 저녁을 먹었다."),
    ("delicious", "맛있는", "dɪˈlɪʃəs", "a", "This cake is (delicious).", "이 케이크는 맛있다."),
    ("hungry", "배고픈", "ˈhʌŋɡri", "a", "I am so (hungry) after school.", "나는 방과 후에 정말 배가 고프다."),
    ("cook", "요리하다", "kʊk", "v", "My father likes to (cook) pasta.", "우리 아버지는 파스타 요리하는 것을 좋아하신다."),
    ("drink", "마시다", "drɪŋk", "v", "You should (drink) more water.", "너는 물을 더 마셔야 한다."),
]
animals = [
    ("dog", "개", "dɔːɡ", "n", "The (dog) is barking at the cat.", "개가 고양이를 보고 짖고 있다."),
    ("cat", "고양이", "kæt", "n", "A (cat) is sleeping on the sofa.", "고양이 한 마리가 소파 위에서 자고 있다."),
    ("horse", "말", "hɔːrs", "n", "She rode a (horse) on Jeju Island.", "그녀는 제주도에서 말을 탔다."),
    ("cow", "소, 암소", "kaʊ", "n", "The (cow) gives us milk.", "소는 우리에게 우유를 준다."),
    ("pig", "돼지", "pɪɡ", "n", "The (pig) is rolling in the mud.", "돼지가 진흙 속에서 뒹굴고 있다."),
    ("sheep", "양", "ʃiːp", "n", "A farmer keeps many (sheep).", "한 농부가 양을 많이 기른다.", "단수와 복수가 같다"),
    ("rabbit", "토끼", "ˈræbɪt", "n", "The (rabbit) has long ears.", "토끼는 귀가 길다."),
    ("tiger", "호랑이", "ˈtaɪɡər", "n", "The (tiger) is a strong animal.", "호랑이는 힘센 동물이다."),
    ("lion", "사자", "ˈlaɪən", "n", "A (lion) is called the king of animals.", "사자는 동물의 왕이라고 불린다."),
    ("elephant", "코끼리", "ˈelɪfənt", "n", "An (elephant) has a long nose.", "코끼리는 코가 길다."),
    ("monkey", "원숭이", "ˈmʌŋki", "n", "The (monkey) is eating a banana.", "원숭이가 바나나를 먹고 있다."),
    ("bird", "새", "bɜːrd", "n", "A (bird) is singing in the tree.", "새 한 마리가 나무에서 노래하고 있다."),
    ("duck", "오리", "dʌk", "n", "A (duck) is swimming in the pond.", "오리 한 마리가 연못에서 헤엄치고 있다."),
    ("chicken", "닭", "ˈtʃɪkɪn", "n", "The (chicken) laid an egg.", "닭이 알을 낳았다."),
    ("bear", "곰", "beər", "n", "A (bear) sleeps all winter.", "곰은 겨울 내내 잠을 잔다."),
    ("fox", "여우", "fɑːks", "n", "The (fox) is very clever.", "여우는 매우 영리하다."),
    ("snake", "뱀", "sneɪk", "n", "I am afraid of the (snake).", "나는 그 뱀이 무섭다."),
    ("frog", "개구리", "frɔːɡ", "n", "A (frog) jumped into the water.", "개구리 한 마리가 물속으로 뛰어들었다."),
    ("whale", "고래", "weɪl", "n", "The blue (whale) is very big.", "흰긴수염고래는 매우 크다."),
    ("turtle", "거북", "ˈtɜːrtl", "n", "The (turtle) walks slowly.", "거북은 천천히 걷는다."),
]
school = [
    ("school", "학교", "skuːl", "n", "I go to (school) by bus.", "나는 버스를 타고 학교에 간다."),
    ("teacher", "선생님", "ˈtiːtʃər", "n", "Our (teacher) is very kind.", "우리 선생님은 매우 친절하시다."),
    ("student", "학생", "ˈstuːdnt", "n", "He is a good (student).", "그는 좋은 학생이다."),
    ("classroom", "교실", "ˈklæsruːm", "n", "The (classroom) is clean.", "교실이 깨끗하다."),
    ("desk", "책상", "desk", "n", "Put your book on the (desk).", "책을 책상 위에 올려놓아라."),
    ("chair", "의자", "tʃeər", "n", "This (chair) is comfortable.", "이 의자는 편안하다."),
    ("book", "책", "bʊk", "n", "I read a (book) before bed.", "나는 자기 전에 책을 읽는다."),
    ("pencil", "연필", "ˈpensl", "n", "Can I borrow your (pencil)?", "네 연필을 빌려도 될까?"),
    ("eraser", "지우개", "ɪˈreɪsər", "n", "I lost my (eraser) again.", "나는 또 지우개를 잃어버렸다."),
    ("notebook", "공책", "ˈnoʊtbʊk", "n", "Write the words in your (notebook).", "단어를 공책에 써라."),
    ("homework", "숙제", "ˈhoʊmwɜːrk", "n", "I finished my (homework).", "나는 숙제를 끝냈다."),
    ("test", "시험", "test", "n", "We have a math (test) tomorrow.", "우리는 내일 수학 시험이 있다."),
    ("lesson", "수업, 과", "ˈlesn", "n", "The English (lesson) was fun.", "영어 수업은 재미있었다."),
    ("library", "도서관", "ˈlaɪbreri", "n", "She studies in the (library).", "그녀는 도서관에서 공부한다."),
    ("question", "질문, 문제", "ˈkwestʃən", "n", "May I ask a (question)?", "질문을 하나 해도 될까요?"),
    ("answer", "대답, 답", "ˈænsər", "n", "Do you know the (answer)?", "너는 답을 아니?"),
    ("study", "공부하다", "ˈstʌdi", "v", "I (study) English every day.", "나는 매일 영어를 공부한다."),
    ("learn", "배우다", "lɜːrn", "v", "Children (learn) quickly.", "아이들은 빨리 배운다."),
    ("teach", "가르치다", "tiːtʃ", "v", "She will (teach) us music.", "그녀가 우리에게 음악을 가르칠 것이다."),
    ("write", "쓰다", "raɪt", "v", "Please (write) your name here.", "여기에 이름을 써 주세요."),
]
actions = [
    ("run", "달리다", "rʌn", "v", "I (run) in the park every morning.", "나는 매일 아침 공원에서 달린다."),
    ("walk", "걷다", "wɔːk", "v", "We (walk) to school together.", "우리는 함께 걸어서 학교에 간다."),
    ("jump", "뛰다, 점프하다", "dʒʌmp", "v", "The kids (jump) on the bed.", "아이들이 침대 위에서 뛴다."),
    ("swim", "수영하다", "swɪm", "v", "Can you (swim) well?", "너는 수영을 잘하니?"),
    ("sing", "노래하다", "sɪŋ", "v", "They (sing) in the choir.", "그들은 합창단에서 노래한다."),
    ("dance", "춤추다", "dæns", "v", "Let's (dance) to the music.", "음악에 맞춰 춤추자."),
    ("sleep", "자다", "sliːp", "v", "Babies (sleep) a lot.", "아기들은 잠을 많이 잔다."),
    ("open", "열다", "ˈoʊpən", "v", "Please (open) the window.", "창문을 열어 주세요."),
    ("close", "닫다", "kloʊz", "v", "Don't forget to (close) the door.", "문 닫는 것을 잊지 마라."),
    ("read", "읽다", "riːd", "v", "I like to (read) comic books.", "나는 만화책 읽는 것을 좋아한다."),
    ("listen", "듣다", "ˈlɪsn", "v", "Please (listen) carefully.", "주의 깊게 들어 주세요."),
    ("speak", "말하다", "spiːk", "v", "Can you (speak) Korean?", "너는 한국어를 말할 수 있니?"),
    ("watch", "보다, 지켜보다", "wɑːtʃ", "v", "We (watch) movies on Friday.", "우리는 금요일마다 영화를 본다."),
    ("buy", "사다", "baɪ", "v", "I want to (buy) a new bag.", "나는 새 가방을 사고 싶다."),
    ("give", "주다", "ɡɪv", "v", "Please (give) me the salt.", "소금 좀 건네주세요."),
    ("take", "가지고 가다, 타다", "teɪk", "v", "Let's (take) a taxi.", "택시를 타자."),
    ("help", "돕다", "help", "v", "Can you (help) me with this box?", "이 상자 옮기는 것 좀 도와줄래?"),
    ("wash", "씻다", "wɑːʃ", "v", "(Wash) your hands before eating.", "먹기 전에 손을 씻어라."),
    ("clean", "청소하다", "kliːn", "v", "We (clean) our room on Saturday.", "우리는 토요일에 방을 청소한다."),
    ("play", "놀다, 경기하다", "pleɪ", "v", "The boys (play) baseball after school.", "그 소년들은 방과 후에 야구를 한다."),
]
feelings = [
    ("happy", "행복한", "ˈhæpi", "a", "I am (happy) to see you.", "너를 만나서 기쁘다."),
    ("sad", "슬픈", "sæd", "a", "The movie made me (sad).", "그 영화는 나를 슬프게 했다."),
    ("angry", "화난", "ˈæŋɡri", "a", "Why are you so (angry)?", "너는 왜 그렇게 화가 났니?"),
    ("tired", "피곤한", "ˈtaɪərd", "a", "I feel (tired) after the game.", "나는 경기 후에 피곤하다."),
    ("excited", "신이 난", "ɪkˈsaɪtɪd", "a", "The children are (excited) about the trip.", "아이들은 여행 때문에 신이 나 있다."),
    ("afraid", "두려워하는", "əˈfreɪd", "a", "She is (afraid) of the dark.", "그녀는 어둠을 무서워한다."),
    ("busy", "바쁜", "ˈbɪzi", "a", "My mother is (busy) today.", "우리 어머니는 오늘 바쁘시다."),
    ("sick", "아픈", "sɪk", "a", "He was (sick) yesterday.", "그는 어제 아팠다."),
    ("kind", "친절한", "kaɪnd", "a", "Thank you for being so (kind).", "그렇게 친절하게 대해 주셔서 감사합니다."),
    ("brave", "용감한", "breɪv", "a", "The firefighter was very (brave).", "그 소방관은 매우 용감했다."),
    ("quiet", "조용한", "ˈkwaɪət", "a", "Please be (quiet) in the library.", "도서관에서는 조용히 해 주세요."),
    ("noisy", "시끄러운", "ˈnɔɪzi", "a", "The street is (noisy) at night.", "그 거리는 밤에 시끄럽다."),
    ("hot", "더운, 뜨거운", "hɑːt", "a", "It is very (hot) in summer.", "여름에는 매우 덥다."),
    ("cold", "추운, 차가운", "koʊld", "a", "The water is too (cold).", "물이 너무 차갑다."),
    ("easy", "쉬운", "ˈiːzi", "a", "This question is (easy).", "이 문제는 쉽다."),
    ("difficult", "어려운", "ˈdɪfɪkəlt", "a", "Math is (difficult) for me.", "수학은 나에게 어렵다."),
    ("beautiful", "아름다운", "ˈbjuːtɪfl", "a", "What a (beautiful) flower!", "정말 아름다운 꽃이구나!"),
    ("strong", "강한, 힘센", "strɔːŋ", "a", "My uncle is very (strong).", "우리 삼촌은 매우 힘이 세다."),
    ("proud", "자랑스러운", "praʊd", "a", "I am (proud) of you.", "나는 네가 자랑스럽다."),
    ("lonely", "외로운", "ˈloʊnli", "a", "The old man felt (lonely).", "그 노인은 외로움을 느꼈다."),
]

library = {"categories": [
    {"idx": 1, "name": "초등 영단어", "subs": [
        {"idx": 11, "name": "기초 어휘", "books": [
            {"idx": 101, "name": "기초 어휘 1", "lessons": [
                lesson(1001, "Lesson 1 가족과 사람", family),
                lesson(1002, "Lesson 2 음식", food),
                lesson(1003, "Lesson 3 동물", animals)]}]},
        {"idx": 12, "name": "생활 어휘", "books": [
            {"idx": 121, "name": "생활 어휘 1", "lessons": [
                lesson(1201, "Lesson 1 학교", school),
                lesson(1202, "Lesson 2 움직임", actions),
                lesson(1203, "Lesson 3 감정과 상태", feelings)]}]}]}]}

with open("library.json", "w", encoding="utf-8") as out:
    json.dump(library, out, ensure_ascii=False, indent=1)
    out.write("\n")
