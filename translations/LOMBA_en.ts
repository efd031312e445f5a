<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AccessCodeDialog</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>AgentManageWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>数据管理</source>
        <translation>Data management</translation>
    </message>
    <message>
        <source>清空仪器数据</source>
        <translation>Clear instrument data</translation>
    </message>
    <message>
        <source>清空云端数据</source>
        <translation>Clear cloud data</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Test groups</translation>
    </message>
    <message>
        <source>宠物</source>
        <translation>Pets</translation>
    </message>
    <message>
        <source>大动物</source>
        <translation>Livestock</translation>
    </message>
    <message>
        <source>异宠</source>
        <translation>Exotic</translation>
    </message>
    <message>
        <source>虾</source>
        <translation>Shrimp</translation>
    </message>
    <message>
        <source>鱼</source>
        <translation>Fish</translation>
    </message>
    <message>
        <source>马</source>
        <translation>Horses</translation>
    </message>
    <message>
        <source>维护</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>是否要删除数据库!</source>
        <translation>Delete the database?</translation>
    </message>
    <message>
        <source>清空仪器数据失败!</source>
        <translation>Clearing the instrument data failed!</translation>
    </message>
    <message>
        <source>删除了数据库文件，仪器即将重启！</source>
        <translation>The database was deleted. The instrument will now restart!</translation>
    </message>
    <message>
        <source>是否要删除服务器仪器数据!</source>
        <translation>Delete this instrument&apos;s data on the server?</translation>
    </message>
    <message>
        <source>清除服务器数据成功!</source>
        <translation>Server data cleared!</translation>
    </message>
</context>
<context>
    <name>ButtunTest</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source> </source>
        <translation> </translation>
    </message>
</context>
<context>
    <name>Common</name>
    <message>
        <source>西班牙</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>英文</source>
        <translation>English</translation>
    </message>
    <message>
        <source>记录仪</source>
        <translation>Built-in printer</translation>
    </message>
    <message>
        <source>打印机</source>
        <translation>USB printer</translation>
    </message>
    <message>
        <source>PCL打印机</source>
        <translation>PCL printer</translation>
    </message>
    <message>
        <source>手动打印</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>实时打印</source>
        <translation>Real-time</translation>
    </message>
    <message>
        <source>白蛋白</source>
        <translation>Albumin</translation>
    </message>
    <message>
        <source>碱性磷酸酶</source>
        <translation>Alkaline phosphatase</translation>
    </message>
    <message>
        <source>谷丙转氨酶</source>
        <translation>Alanine aminotransferase</translation>
    </message>
    <message>
        <source>淀粉酶</source>
        <translation>Amylase</translation>
    </message>
    <message>
        <source>谷草转氨酶</source>
        <translation>Aspartate aminotransferase</translation>
    </message>
    <message>
        <source>α冠状病毒I型</source>
        <translation>Alphacoronavirus 1</translation>
    </message>
    <message>
        <source>α冠状病毒
I型</source>
        <translation>Alphacorona-
virus 1</translation>
    </message>
    <message>
        <source>猫细小病毒</source>
        <translation>Feline parvovirus</translation>
    </message>
    <message>
        <source>猫杯状病毒</source>
        <translation>Feline calicivirus</translation>
    </message>
    <message>
        <source>猫疱疹病毒I型</source>
        <translation>Feline herpesvirus 1</translation>
    </message>
    <message>
        <source>猫疱疹病毒
I型</source>
        <translation>Feline herpes-
virus 1</translation>
    </message>
    <message>
        <source>支原体</source>
        <translation>Mycoplasma</translation>
    </message>
    <message>
        <source>衣原体</source>
        <translation>Chlamydia</translation>
    </message>
    <message>
        <source>弓形虫</source>
        <translation>Toxoplasma</translation>
    </message>
    <message>
        <source>贾第鞭毛虫</source>
        <translation>Giardia</translation>
    </message>
    <message>
        <source>隐孢子虫</source>
        <translation>Cryptosporidium</translation>
    </message>
    <message>
        <source>汉赛巴尔通体</source>
        <translation>Bartonella henselae</translation>
    </message>
    <message>
        <source>猫免疫缺陷病毒</source>
        <translation>Feline immunodef. virus</translation>
    </message>
    <message>
        <source>猫白血病病毒</source>
        <translation>Feline leukaemia virus</translation>
    </message>
    <message>
        <source>莱姆病病原体</source>
        <translation>Borrelia (Lyme)</translation>
    </message>
    <message>
        <source>猫杯状病毒/猫疱疹病毒I型</source>
        <translation>FCV/FHV-1</translation>
    </message>
    <message>
        <source>细小病毒/α冠状病毒I型</source>
        <translation>Parvovirus/Alpha-CoV 1</translation>
    </message>
    <message>
        <source>细小病毒
α冠状病毒I型</source>
        <translation>Parvovirus
Alpha-CoV 1</translation>
    </message>
    <message>
        <source>犬细小病毒</source>
        <translation>Canine parvovirus</translation>
    </message>
    <message>
        <source>巴贝斯虫</source>
        <translation>Babesia</translation>
    </message>
    <message>
        <source>犬瘟热病毒</source>
        <translation>Canine distemper virus</translation>
    </message>
    <message>
        <source>犬副流感病毒</source>
        <translation>Canine parainfluenza</translation>
    </message>
    <message>
        <source>钩端螺旋体</source>
        <translation>Leptospira</translation>
    </message>
    <message>
        <source>犬轮状病毒</source>
        <translation>Canine rotavirus</translation>
    </message>
    <message>
        <source>犬腺病毒I型</source>
        <translation>Canine adenovirus 1</translation>
    </message>
    <message>
        <source>犬腺病毒II型</source>
        <translation>Canine adenovirus 2</translation>
    </message>
    <message>
        <source>心丝虫</source>
        <translation>Heartworm (Dirofilaria)</translation>
    </message>
    <message>
        <source>埃里希氏体</source>
        <translation>Ehrlichia</translation>
    </message>
    <message>
        <source>衣原体/支原体</source>
        <translation>Chlamydia/Mycoplasma</translation>
    </message>
    <message>
        <source>衣原体
支原体</source>
        <translation>Chlamydia
Mycoplasma</translation>
    </message>
    <message>
        <source>钩端螺旋体/弓形虫</source>
        <translation>Leptospira/Toxoplasma</translation>
    </message>
    <message>
        <source>钩端螺旋体
弓形虫</source>
        <translation>Leptospira
Toxoplasma</translation>
    </message>
    <message>
        <source>布鲁氏杆菌</source>
        <translation>Brucella</translation>
    </message>
    <message>
        <source>波氏杆菌</source>
        <translation>Bordetella</translation>
    </message>
    <message>
        <source>猫疱疹病毒</source>
        <translation>Feline herpes-
virus</translation>
    </message>
    <message>
        <source>细小病毒</source>
        <translation>Parvovirus</translation>
    </message>
    <message>
        <source>狂犬病毒</source>
        <translation>Rabies virus</translation>
    </message>
    <message>
        <source>胎儿三毛滴虫</source>
        <translation>Tritrichomonas foetus</translation>
    </message>
    <message>
        <source>猫免疫缺陷病毒/猫白血病病毒</source>
        <translation>FIV/FeLV</translation>
    </message>
    <message>
        <source>猫免疫缺陷病毒
猫白血病病毒</source>
        <translation>FIV
FeLV</translation>
    </message>
    <message>
        <source>非洲猪瘟病毒</source>
        <translation>African swine fever virus</translation>
    </message>
    <message>
        <source>猫呼吸道四项</source>
        <translation>Feline respiratory 4-plex</translation>
    </message>
    <message>
        <source>猫呼吸道五项</source>
        <translation>Feline respiratory 5-plex</translation>
    </message>
    <message>
        <source>猫艾滋/白血/传腹</source>
        <translation>FIV/FeLV/FIP</translation>
    </message>
    <message>
        <source>猪伪狂犬病毒(gB基因)</source>
        <translation>PRV (gB gene)</translation>
    </message>
    <message>
        <source>猪伪狂犬病毒
(gB基因)</source>
        <translation>PRV
(gB gene)</translation>
    </message>
    <message>
        <source>口蹄疫病毒(通用型)</source>
        <translation>FMDV (pan)</translation>
    </message>
    <message>
        <source>口蹄疫病毒
(通用型)</source>
        <translation>FMDV
(pan)</translation>
    </message>
    <message>
        <source>猪圆环病毒2型</source>
        <translation>Porcine circovirus 2</translation>
    </message>
    <message>
        <source>猪繁殖与呼吸综合征(通用型)</source>
        <translation>PRRSV (pan)</translation>
    </message>
    <message>
        <source>猪繁殖与呼吸
综合征(通用型)</source>
        <translation>PRRSV
(pan)</translation>
    </message>
    <message>
        <source>汉赛巴尔通体/弓形虫</source>
        <translation>B. henselae/Toxoplasma</translation>
    </message>
    <message>
        <source>汉赛巴尔通体
弓形虫</source>
        <translation>B. henselae
Toxoplasma</translation>
    </message>
    <message>
        <source>贾第鞭毛虫/胎儿三毛滴虫</source>
        <translation>Giardia/T. foetus</translation>
    </message>
    <message>
        <source>贾第鞭毛虫
胎儿三毛滴虫</source>
        <translation>Giardia
T. foetus</translation>
    </message>
    <message>
        <source>犬巴贝斯虫/吉氏巴贝斯虫</source>
        <translation>B. canis/B. gibsoni</translation>
    </message>
    <message>
        <source>犬巴贝斯虫
吉氏巴贝斯虫</source>
        <translation>B. canis
B. gibsoni</translation>
    </message>
    <message>
        <source>犬巴贝斯虫</source>
        <translation>Babesia canis</translation>
    </message>
    <message>
        <source>吉氏巴贝斯虫</source>
        <translation>Babesia gibsoni</translation>
    </message>
    <message>
        <source>猫消化道四项</source>
        <translation>Feline GI 4-plex</translation>
    </message>
    <message>
        <source>幽门螺旋杆菌</source>
        <translation>Helicobacter</translation>
    </message>
    <message>
        <source>人宠共患六项</source>
        <translation>Zoonosis 6-plex</translation>
    </message>
    <message>
        <source>汉赛巴尔通体/心丝虫</source>
        <translation>B. henselae/Dirofilaria</translation>
    </message>
    <message>
        <source>汉赛巴尔通体
心丝虫</source>
        <translation>B. henselae
Dirofilaria</translation>
    </message>
    <message>
        <source>犬贫血六项</source>
        <translation>Canine anaemia 6-plex</translation>
    </message>
    <message>
        <source>莱姆病病原体/埃里希氏体</source>
        <translation>Borrelia/Ehrlichia</translation>
    </message>
    <message>
        <source>莱姆病病原体
埃里希氏体</source>
        <translation>Borrelia
Ehrlichia</translation>
    </message>
    <message>
        <source>无形体/嗜血支原体</source>
        <translation>Anaplasma/Hemoplasma</translation>
    </message>
    <message>
        <source>无形体
嗜血支原体</source>
        <translation>Anaplasma
Hemoplasma</translation>
    </message>
    <message>
        <source>无形体</source>
        <translation>Anaplasma</translation>
    </message>
    <message>
        <source>嗜血支原体</source>
        <translation>Hemoplasma</translation>
    </message>
    <message>
        <source>犬血液寄生虫四项</source>
        <translation>Canine blood 4-plex</translation>
    </message>
    <message>
        <source>无形体/心丝虫</source>
        <translation>Anaplasma/Dirofilaria</translation>
    </message>
    <message>
        <source>无形体
心丝虫</source>
        <translation>Anaplasma
Dirofilaria</translation>
    </message>
    <message>
        <source>犬消化道四项</source>
        <translation>Canine GI 4-plex</translation>
    </message>
    <message>
        <source>贾第鞭毛虫/隐孢子虫</source>
        <translation>Giardia/Cryptosporidium</translation>
    </message>
    <message>
        <source>贾第鞭毛虫
隐孢子虫</source>
        <translation>Giardia
Cryptosporidium</translation>
    </message>
    <message>
        <source>犬呼吸道四项</source>
        <translation>Canine respiratory 4-plex</translation>
    </message>
    <message>
        <source>犬瘟热病毒/犬腺病毒II型</source>
        <translation>CDV/CAV-2</translation>
    </message>
    <message>
        <source>犬瘟热病毒
犬腺病毒II型</source>
        <translation>CDV
CAV-2</translation>
    </message>
    <message>
        <source>犬副流感病毒/波氏杆菌</source>
        <translation>CPIV/Bordetella</translation>
    </message>
    <message>
        <source>犬副流感病毒
波氏杆菌</source>
        <translation>CPIV
Bordetella</translation>
    </message>
    <message>
        <source>鹦鹉博尔纳病毒</source>
        <translation>Avian bornavirus</translation>
    </message>
    <message>
        <source>鹦鹉
博尔纳病毒</source>
        <translation>Avian
bornavirus</translation>
    </message>
    <message>
        <source>鹦鹉喙羽病病毒</source>
        <translation>Beak and feather virus</translation>
    </message>
    <message>
        <source>鹦鹉
喙羽病病毒</source>
        <translation>Beak and
feather virus</translation>
    </message>
    <message>
        <source>禽多瘤病毒</source>
        <translation>Avian polyomavirus</translation>
    </message>
    <message>
        <source>猫口炎四项</source>
        <translation>Feline stomatitis 4-plex</translation>
    </message>
    <message>
        <source>猫贫血四项</source>
        <translation>Feline anaemia 4-plex</translation>
    </message>
    <message>
        <source>汉赛巴尔通体/嗜血支原体</source>
        <translation>B. henselae/Hemoplasma</translation>
    </message>
    <message>
        <source>汉赛巴尔通体
嗜血支原体</source>
        <translation>B. henselae
Hemoplasma</translation>
    </message>
    <message>
        <source>鹦鹉热衣原体</source>
        <translation>Chlamydia psittaci</translation>
    </message>
    <message>
        <source>鹦鹉疱疹病毒</source>
        <translation>Psittacid herpesvirus</translation>
    </message>
    <message>
        <source>鸽新城疫病毒</source>
        <translation>Pigeon Newcastle virus</translation>
    </message>
    <message>
        <source>貂阿留申病毒</source>
        <translation>Aleutian mink virus</translation>
    </message>
    <message>
        <source>鸽毛滴虫</source>
        <translation>Trichomonas gallinae</translation>
    </message>
    <message>
        <source>鸽圆环病毒</source>
        <translation>Pigeon circovirus</translation>
    </message>
    <message>
        <source>龟支原体</source>
        <translation>Tortoise Mycoplasma</translation>
    </message>
    <message>
        <source>蛇副黏病毒</source>
        <translation>Snake paramyxovirus</translation>
    </message>
    <message>
        <source>龟疱疹病毒</source>
        <translation>Tortoise herpesvirus</translation>
    </message>
    <message>
        <source>副粘病毒/黄病毒</source>
        <translation>Paramyxovirus/Flavivirus</translation>
    </message>
    <message>
        <source>副粘病毒
黄病毒</source>
        <translation>Paramyxovirus
Flavivirus</translation>
    </message>
    <message>
        <source>副粘病毒</source>
        <translation>Paramyxovirus</translation>
    </message>
    <message>
        <source>黄病毒</source>
        <translation>Flavivirus</translation>
    </message>
    <message>
        <source>兔脑炎微孢子虫</source>
        <translation>Encephalitozoon cuniculi</translation>
    </message>
    <message>
        <source>兔脑炎
微孢子虫</source>
        <translation>E. cuniculi</translation>
    </message>
    <message>
        <source>兔出血症病毒</source>
        <translation>Rabbit haemorrhagic dis.</translation>
    </message>
    <message>
        <source>貂细小病毒</source>
        <translation>Mink parvovirus</translation>
    </message>
    <message>
        <source>貂瘟热病毒</source>
        <translation>Mink distemper virus</translation>
    </message>
    <message>
        <source>猪繁殖与呼吸综合征(变异株)</source>
        <translation>PRRSV (variant)</translation>
    </message>
    <message>
        <source>猪繁殖与呼吸
综合征(变异株)</source>
        <translation>PRRSV
(variant)</translation>
    </message>
    <message>
        <source>猪瘟病毒(通用型)</source>
        <translation>CSFV (pan)</translation>
    </message>
    <message>
        <source>猪瘟病毒
(通用型)</source>
        <translation>CSFV
(pan)</translation>
    </message>
    <message>
        <source>猪伪狂犬病毒(gE基因)</source>
        <translation>PRV (gE gene)</translation>
    </message>
    <message>
        <source>猪伪狂犬病毒
(gE基因)</source>
        <translation>PRV
(gE gene)</translation>
    </message>
    <message>
        <source>猪流行性腹泻病毒(通用型)</source>
        <translation>PEDV (pan)</translation>
    </message>
    <message>
        <source>猪流行性腹泻
病毒(通用型)</source>
        <translation>PEDV
(pan)</translation>
    </message>
    <message>
        <source>猪传染性胃肠炎病毒</source>
        <translation>TGEV</translation>
    </message>
    <message>
        <source>猪传染性
胃肠炎病毒</source>
        <translation>TGEV</translation>
    </message>
    <message>
        <source>猪链球菌2型</source>
        <translation>S. suis serotype 2</translation>
    </message>
    <message>
        <source>乙型脑炎病毒(通用型)</source>
        <translation>JEV (pan)</translation>
    </message>
    <message>
        <source>乙型脑炎
病毒(通用型)</source>
        <translation>JEV
(pan)</translation>
    </message>
    <message>
        <source>猪细小病毒</source>
        <translation>Porcine parvovirus</translation>
    </message>
    <message>
        <source>猪Delta冠状病毒</source>
        <translation>Porcine deltacoronavirus</translation>
    </message>
    <message>
        <source>猪Delta
冠状病毒</source>
        <translation>PDCoV</translation>
    </message>
    <message>
        <source>副猪嗜血杆菌</source>
        <translation>Glaesserella parasuis</translation>
    </message>
    <message>
        <source>小反刍兽疫病毒</source>
        <translation>PPR virus</translation>
    </message>
    <message>
        <source>牛结节性皮肤病病毒</source>
        <translation>Lumpy skin disease virus</translation>
    </message>
    <message>
        <source>牛结节性
皮肤病病毒</source>
        <translation>Lumpy skin
disease virus</translation>
    </message>
    <message>
        <source>丝状支原体丝状亚种SC型</source>
        <translation>M. mycoides SC</translation>
    </message>
    <message>
        <source>丝状支原体
丝状亚种SC型</source>
        <translation>M. mycoides
SC</translation>
    </message>
    <message>
        <source>利什曼原虫</source>
        <translation>Leishmania</translation>
    </message>
    <message>
        <source>犬血液寄生虫三项1</source>
        <translation>Canine blood 3-plex 1</translation>
    </message>
    <message>
        <source>犬血液寄生虫三项2</source>
        <translation>Canine blood 3-plex 2</translation>
    </message>
    <message>
        <source>犬新孢子虫</source>
        <translation>Neospora caninum</translation>
    </message>
    <message>
        <source>鸽腺病毒1型</source>
        <translation>Pigeon adenovirus 1</translation>
    </message>
    <message>
        <source>鸽腺病毒2型</source>
        <translation>Pigeon adenovirus 2</translation>
    </message>
    <message>
        <source>无形体/埃里希氏体</source>
        <translation>Anaplasma/Ehrlichia</translation>
    </message>
    <message>
        <source>无形体
埃里希氏体</source>
        <translation>Anaplasma
Ehrlichia</translation>
    </message>
    <message>
        <source>隐孢子虫/幽门螺旋杆菌</source>
        <translation>Cryptosporidium/Helicob.</translation>
    </message>
    <message>
        <source>隐孢子虫
幽门螺旋杆菌</source>
        <translation>Cryptosporidium
Helicobacter</translation>
    </message>
    <message>
        <source>鹦鹉喙羽病病毒/禽多瘤病毒</source>
        <translation>BFDV/APV</translation>
    </message>
    <message>
        <source>巴贝斯虫/莱姆病病原体</source>
        <translation>Babesia/Borrelia</translation>
    </message>
    <message>
        <source>巴贝斯虫
莱姆病病原体</source>
        <translation>Babesia
Borrelia</translation>
    </message>
    <message>
        <source>新犬血液寄生虫四项</source>
        <translation>New canine blood 4-plex</translation>
    </message>
    <message>
        <source>血管圆线虫</source>
        <translation>Angiostrongylus</translation>
    </message>
    <message>
        <source>Internal Control (IC)</source>
        <translation>Internal Control (IC)</translation>
    </message>
    <message>
        <source>A型流感病毒</source>
        <translation>Influenza A virus</translation>
    </message>
    <message>
        <source>犬支原体</source>
        <translation>Mycoplasma cynos</translation>
    </message>
    <message>
        <source>犬疱疹病毒1型</source>
        <translation>Canine herpesvirus 1</translation>
    </message>
    <message>
        <source>犬呼吸道冠状病毒</source>
        <translation>Canine resp. coronavirus</translation>
    </message>
    <message>
        <source>犬肺炎病毒</source>
        <translation>Canine pneumovirus</translation>
    </message>
    <message>
        <source>犬瘟热病毒/犬副流感病毒</source>
        <translation>CDV/CPIV</translation>
    </message>
    <message>
        <source>犬瘟热病毒
犬副流感病毒</source>
        <translation>CDV
CPIV</translation>
    </message>
    <message>
        <source>犬支原体/A型流感病毒</source>
        <translation>M. cynos/Influenza A</translation>
    </message>
    <message>
        <source>犬支原体
A型流感病毒</source>
        <translation>M. cynos
Influenza A</translation>
    </message>
    <message>
        <source>犬呼吸道六项</source>
        <translation>Canine respiratory 6-plex</translation>
    </message>
    <message>
        <source>蛇隐孢子虫/蜥蜴隐孢子虫</source>
        <translation>C. serpentis/C. saurophilum</translation>
    </message>
    <message>
        <source>蛇隐孢子虫
蜥蜴隐孢子虫</source>
        <translation>C. serpentis
C. saurophilum</translation>
    </message>
    <message>
        <source>蛇隐孢子虫</source>
        <translation>Cryptosporidium serpentis</translation>
    </message>
    <message>
        <source>蜥蜴隐孢子虫</source>
        <translation>C. saurophilum</translation>
    </message>
    <message>
        <source>White Spot Syndrome Virus (WSSV)</source>
        <translation>White spot (WSSV)</translation>
    </message>
    <message>
        <source>EMS/AHPND</source>
        <translation>EMS/AHPND</translation>
    </message>
    <message>
        <source>Taura Syndrome Virus (TSV)</source>
        <translation>Taura syndrome (TSV)</translation>
    </message>
    <message>
        <source>Infectious Myonecrosis Virus (IMNV)</source>
        <translation>Infect. myonecrosis (IMNV)</translation>
    </message>
    <message>
        <source>Yellow Head Virus (YHV)</source>
        <translation>Yellow head virus (YHV)</translation>
    </message>
    <message>
        <source>Leam-Singh Necrosis Virus (LSNV)</source>
        <translation>Laem-Singh virus (LSNV)</translation>
    </message>
    <message>
        <source>Hepatopancreatic Parvovirus (HPV)</source>
        <translation>Hepatopancr. parvovirus (HPV)</translation>
    </message>
    <message>
        <source>Infectious Hypodermal And Hematopoietic Necrosis (IHHNV)</source>
        <translation>IHHN virus (IHHNV)</translation>
    </message>
    <message>
        <source>Vibrio Infections (VIB)</source>
        <translation>Vibrio infections (VIB)</translation>
    </message>
    <message>
        <source>Enterocytozoon Hepatopenaei (EHP)</source>
        <translation>E. hepatopenaei (EHP)</translation>
    </message>
    <message>
        <source>Decapod Iridescent virus 1 (DIV1)</source>
        <translation>Decapod iridescent v. 1 (DIV1)</translation>
    </message>
    <message>
        <source>Infectious Salmon Anaemia Virus (ISAV)</source>
        <translation>Infect. salmon anaemia (ISAV)</translation>
    </message>
    <message>
        <source>Salmonid Alphavirus (SAV)</source>
        <translation>Salmonid alphavirus (SAV)</translation>
    </message>
    <message>
        <source>F. psychrophilum</source>
        <translation>F. psychrophilum</translation>
    </message>
    <message>
        <source>Infectious Pancreatic Necrosis Virus (IPNV)</source>
        <translation>Infect. pancreatic necr. (IPNV)</translation>
    </message>
    <message>
        <source>SRS, Piscirickettsia salmonis</source>
        <translation>SRS, Piscirickettsia salmonis</translation>
    </message>
    <message>
        <source>BKD, Renibacteriosis</source>
        <translation>BKD, Renibacteriosis</translation>
    </message>
    <message>
        <source>Koi herpes virus (KHV)</source>
        <translation>Koi herpes virus (KHV)</translation>
    </message>
    <message>
        <source>Spring viraemia of carp virus (SVCV)</source>
        <translation>Spring viraemia of carp (SVCV)</translation>
    </message>
    <message>
        <source>Viral nervous necrosis (VNN)</source>
        <translation>Viral nervous necrosis (VNN)</translation>
    </message>
    <message>
        <source>Iridovirus (red seabream iridovirus/RSIV)</source>
        <translation>Red seabream iridovirus (RSIV)</translation>
    </message>
    <message>
        <source>Tilapia lake virus (TiLV)</source>
        <translation>Tilapia lake virus (TiLV)</translation>
    </message>
    <message>
        <source>Equine Arteritis Virus</source>
        <translation>Equine arteritis virus</translation>
    </message>
    <message>
        <source>Equine Herpesvirus Type 1</source>
        <translation>Equine herpesvirus 1</translation>
    </message>
    <message>
        <source>Equine Herpesvirus Type 3</source>
        <translation>Equine herpesvirus 3</translation>
    </message>
    <message>
        <source>Equine herpesvirus type 4</source>
        <translation>Equine herpesvirus 4</translation>
    </message>
    <message>
        <source>Equine infectious anemia virus</source>
        <translation>Equine infectious anaemia</translation>
    </message>
    <message>
        <source>Influenza virus H3N8</source>
        <translation>Influenza virus H3N8</translation>
    </message>
    <message>
        <source>Salmonella</source>
        <translation>Salmonella</translation>
    </message>
    <message>
        <source>Streptococcus equi</source>
        <translation>Streptococcus equi</translation>
    </message>
    <message>
        <source>T. equigenitalis</source>
        <translation>T. equigenitalis</translation>
    </message>
    <message>
        <source>Theileria equi</source>
        <translation>Theileria equi</translation>
    </message>
    <message>
        <source>African Horse Sickness</source>
        <translation>African horse sickness</translation>
    </message>
    <message>
        <source>A.phagocytophilum</source>
        <translation>A. phagocytophilum</translation>
    </message>
    <message>
        <source>leptospira</source>
        <translation>Leptospira</translation>
    </message>
    <message>
        <source>Pseudomonas aeruginosa</source>
        <translation>Pseudomonas aeruginosa</translation>
    </message>
    <message>
        <source>Rotavirus A</source>
        <translation>Rotavirus A</translation>
    </message>
    <message>
        <source>Japanese Encephalitis</source>
        <translation>Japanese encephalitis</translation>
    </message>
    <message>
        <source>Hendra Virus</source>
        <translation>Hendra virus</translation>
    </message>
    <message>
        <source>West Nile Fever</source>
        <translation>West Nile fever</translation>
    </message>
    <message>
        <source>Nipah Virus</source>
        <translation>Nipah virus</translation>
    </message>
    <message>
        <source>Vesicular Stomatitis</source>
        <translation>Vesicular stomatitis</translation>
    </message>
    <message>
        <source>Western Equine Encephalitis Virus</source>
        <translation>Western equine enceph. (WEE)</translation>
    </message>
    <message>
        <source>Eastern Equine Encephalitis Virus</source>
        <translation>Eastern equine enceph. (EEE)</translation>
    </message>
    <message>
        <source>Venezuelan Equine Encephalitis Virus</source>
        <translation>Venezuelan equine enceph. (VEE)</translation>
    </message>
    <message>
        <source>Dourine/Trypanosoma Equiperdum</source>
        <translation>Dourine/T. equiperdum</translation>
    </message>
    <message>
        <source>Dourine
Trypanosoma Equiperdum</source>
        <translation>Dourine
T. equiperdum</translation>
    </message>
    <message>
        <source>Dourine</source>
        <translation>Dourine</translation>
    </message>
    <message>
        <source>Trypanosoma Equiperdum</source>
        <translation>Trypanosoma equiperdum</translation>
    </message>
</context>
<context>
    <name>CommunicationSetWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>调试网口</source>
        <translation>Service Ethernet</translation>
    </message>
    <message>
        <source>调试端口</source>
        <translation>IP address</translation>
    </message>
    <message>
        <source>调试掩码</source>
        <translation>Subnet mask</translation>
    </message>
    <message>
        <source>调试网关</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <source>WiFi连接</source>
        <translation>Wi-Fi Connection</translation>
    </message>
    <message>
        <source>扫描WiFi</source>
        <translation>Scan Wi-Fi</translation>
    </message>
    <message>
        <source>WiFi名</source>
        <translation>Wi-Fi name</translation>
    </message>
    <message>
        <source>WiFi密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>连接WiFi</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>IP地址:</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>WiFi 网络详情</source>
        <translation>Wi-Fi details</translation>
    </message>
    <message>
        <source>网络</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>网络地址无效，未保存！</source>
        <translation>Invalid network address, not saved!</translation>
    </message>
    <message>
        <source>通信设置已修改，是否保存？</source>
        <translation>Communication settings changed. Save?</translation>
    </message>
    <message>
        <source>%1
%2
%3</source>
        <translation>%1
%2
%3</translation>
    </message>
    <message>
        <source>WiFi名: </source>
        <translation>Wi-Fi name: </translation>
    </message>
    <message>
        <source>WiFi路由: </source>
        <translation>Wi-Fi router: </translation>
    </message>
    <message>
        <source>WiFi IP: </source>
        <translation>Wi-Fi IP: </translation>
    </message>
    <message>
        <source>网络配置文件不可读</source>
        <translation>Network file unreadable</translation>
    </message>
    <message>
        <source>网络设置保存失败！</source>
        <translation>Network settings not saved!</translation>
    </message>
</context>
<context>
    <name>DaSetWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>PD通道ADC</source>
        <translation>Photodiode ADC</translation>
    </message>
    <message>
        <source>PD通道</source>
        <translation>PD channel</translation>
    </message>
    <message>
        <source>ADC</source>
        <translation>ADC</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>通道1</source>
        <translation>Channel 1</translation>
    </message>
    <message>
        <source>通道2</source>
        <translation>Channel 2</translation>
    </message>
    <message>
        <source>通道3</source>
        <translation>Channel 3</translation>
    </message>
    <message>
        <source>DA设置</source>
        <translation>ADC Test</translation>
    </message>
    <message>
        <source>测试PD失败!</source>
        <translation>PD test failed!</translation>
    </message>
    <message>
        <source>测试超时!</source>
        <translation>Test timed out!</translation>
    </message>
    <message>
        <source>测试中...</source>
        <translation>Testing...</translation>
    </message>
    <message>
        <source>测试成功!</source>
        <translation>Test passed!</translation>
    </message>
    <message>
        <source>倍数 [2, 9]</source>
        <translation>Gain [2, 9]</translation>
    </message>
</context>
<context>
    <name>DataManageWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>服务器上传下载</source>
        <translation>Server upload and download</translation>
    </message>
    <message>
        <source>选择日期</source>
        <translation>Choose date</translation>
    </message>
    <message>
        <source>上传数据</source>
        <translation>Upload data</translation>
    </message>
    <message>
        <source>下载数据</source>
        <translation>Download data</translation>
    </message>
    <message>
        <source>U盘导入导出</source>
        <translation>USB stick import and export</translation>
    </message>
    <message>
        <source>导入数据</source>
        <translation>Import data</translation>
    </message>
    <message>
        <source>导出数据</source>
        <translation>Export data</translation>
    </message>
    <message>
        <source>导出日志</source>
        <translation>Export logs</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>数据</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>未检测到U盘!</source>
        <translation>No USB stick detected!</translation>
    </message>
    <message>
        <source>未检测到导出文件夹!</source>
        <translation>Export folder not found!</translation>
    </message>
    <message>
        <source>请输入维护密码</source>
        <translation>Enter the maintenance password</translation>
    </message>
    <message>
        <source>密码错误!</source>
        <translation>Wrong password!</translation>
    </message>
    <message>
        <source>未检测到AppDatabase.db!</source>
        <translation>AppDatabase.db not found!</translation>
    </message>
    <message>
        <source>是否导入AppDatabase.db</source>
        <translation>Import AppDatabase.db?</translation>
    </message>
    <message>
        <source>正在导入数据中...</source>
        <translation>Importing data...</translation>
    </message>
    <message>
        <source>AppDatabase.db导入成功!</source>
        <translation>AppDatabase.db imported!</translation>
    </message>
    <message>
        <source>AppDatabase.db导入失败,仪器数据未改变!</source>
        <translation>Import of AppDatabase.db failed; the instrument&apos;s data are unchanged!</translation>
    </message>
    <message>
        <source>是否进行数据导出？</source>
        <translation>Export the data?</translation>
    </message>
    <message>
        <source>正在导出数据中...</source>
        <translation>Exporting data...</translation>
    </message>
    <message>
        <source>数据导出成功!</source>
        <translation>Data exported!</translation>
    </message>
    <message>
        <source>数据导出失败!</source>
        <translation>Data export failed!</translation>
    </message>
    <message>
        <source>未检测到导入文件夹!</source>
        <translation>Import script not found!</translation>
    </message>
    <message>
        <source>是否进行数据导入？</source>
        <translation>Import the data?</translation>
    </message>
    <message>
        <source>数据导入成功!</source>
        <translation>Data imported!</translation>
    </message>
    <message>
        <source>数据导入失败!</source>
        <translation>Data import failed!</translation>
    </message>
    <message>
        <source>是否导出日志文件?</source>
        <translation>Export the log files?</translation>
    </message>
    <message>
        <source>正在导出日志文件...</source>
        <translation>Exporting log files...</translation>
    </message>
    <message>
        <source>日志文件导出成功!</source>
        <translation>Log files exported!</translation>
    </message>
    <message>
        <source>日志文件导出失败!</source>
        <translation>Log file export failed!</translation>
    </message>
    <message>
        <source>是否上传数据？</source>
        <translation>Upload the data?</translation>
    </message>
    <message>
        <source>上传数据%p%...</source>
        <translation>Uploading %p%...</translation>
    </message>
    <message>
        <source>是否下载数据？</source>
        <translation>Download the data?</translation>
    </message>
    <message>
        <source>下载数据%p%...</source>
        <translation>Downloading %p%...</translation>
    </message>
    <message>
        <source>上传成功</source>
        <translation>Upload successful</translation>
    </message>
    <message>
        <source>下载数据完成%p%</source>
        <translation>Download complete %p%</translation>
    </message>
    <message>
        <source>下载成功</source>
        <translation>Download successful</translation>
    </message>
</context>
<context>
    <name>DateSetWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>日期时间设置</source>
        <translation>Date &amp;&amp; Time</translation>
    </message>
    <message>
        <source>日期:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>时间:</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>日期格式</source>
        <translation>Date Format</translation>
    </message>
    <message>
        <source>日期格式:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>系统时间已修改，是否保存？</source>
        <translation>System time changed. Save?</translation>
    </message>
    <message>
        <source>日期格式已修改，是否保存？</source>
        <translation>Date format changed. Save?</translation>
    </message>
</context>
<context>
    <name>DateTimeCommon</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>DeviceInfoWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>仪器序列号：</source>
        <translation>Serial number:</translation>
    </message>
    <message>
        <source>完整版本号：</source>
        <translation>Full version:</translation>
    </message>
    <message>
        <source>发布版本号：</source>
        <translation>Release version:</translation>
    </message>
    <message>
        <source>温度传感器版本号：</source>
        <translation>Temp. sensor version:</translation>
    </message>
    <message>
        <source>风扇版本号：</source>
        <translation>Fan version:</translation>
    </message>
    <message>
        <source>热盖温度传感器版本号：</source>
        <translation>Lid sensor version:</translation>
    </message>
    <message>
        <source>程序更新</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>解析校验升级包</source>
        <translation>Checking update package</translation>
    </message>
    <message>
        <source>升级内核</source>
        <translation>Updating kernel</translation>
    </message>
    <message>
        <source>升级设备树</source>
        <translation>Updating device tree</translation>
    </message>
    <message>
        <source>升级文件系统</source>
        <translation>Updating file system</translation>
    </message>
    <message>
        <source>升级APP</source>
        <translation>Updating application</translation>
    </message>
    <message>
        <source>升级完成,准备重启</source>
        <translation>Update complete, restarting</translation>
    </message>
    <message>
        <source>信息</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>正在下载升级包%1%...</source>
        <translation>Downloading update package %1%...</translation>
    </message>
    <message>
        <source>升级包下载成功</source>
        <translation>Update package downloaded</translation>
    </message>
    <message>
        <source>升级包下载成功，是否进行升级？</source>
        <translation>Update package downloaded. Update now?</translation>
    </message>
    <message>
        <source>升级提示：
1.升级时请勿断电;
2.升级时确保仪器wifi信号良好;
3.使用U盘升级，升级时请勿拔出;
4.升级完成后，仪器会自动重启;
5.预计耗时3分钟; </source>
        <translation>Before updating:
1. Do not switch off during the update;
2. Make sure the Wi-Fi signal is good;
3. Leave the USB stick in until the end;
4. The instrument restarts when done;
5. The update takes about 3 minutes. </translation>
    </message>
    <message>
        <source>系统更新</source>
        <translation>System Update</translation>
    </message>
    <message>
        <source>未检测到U盘!</source>
        <translation>No USB stick found!</translation>
    </message>
    <message>
        <source>检测到U盘升级包，是否进行升级？</source>
        <translation>Update package found on the USB stick. Update now?</translation>
    </message>
    <message>
        <source>复制U盘升级包</source>
        <translation>Copying package from USB stick</translation>
    </message>
    <message>
        <source>复制U盘升级包完成</source>
        <translation>Package copied from USB stick</translation>
    </message>
    <message>
        <source>检测到网络升级包，是否进行升级？</source>
        <translation>Update package found on the network. Update now?</translation>
    </message>
    <message>
        <source>正在下载升级包... 0%</source>
        <translation>Downloading update package... 0%</translation>
    </message>
    <message>
        <source>未检测到升级包!</source>
        <translation>No update package found!</translation>
    </message>
    <message>
        <source>复制升级包</source>
        <translation>Copying update package</translation>
    </message>
    <message>
        <source>U盘异常拔出</source>
        <translation>USB stick removed unexpectedly</translation>
    </message>
    <message>
        <source>校验未通过，升级包错误！</source>
        <translation>Check failed: invalid update package!</translation>
    </message>
    <message>
        <source>解析校验升级包完成</source>
        <translation>Update package checked</translation>
    </message>
    <message>
        <source>程序是最新版本！</source>
        <translation>The software is up to date!</translation>
    </message>
    <message>
        <source>解压升级包</source>
        <translation>Unpacking update package</translation>
    </message>
    <message>
        <source>升级内核完成</source>
        <translation>Kernel updated</translation>
    </message>
    <message>
        <source>升级设备树完成</source>
        <translation>Device tree updated</translation>
    </message>
    <message>
        <source>升级app</source>
        <translation>Updating application</translation>
    </message>
    <message>
        <source>升级lan</source>
        <translation>Updating translations</translation>
    </message>
    <message>
        <source>升级APP统完成</source>
        <translation>Application updated</translation>
    </message>
    <message>
        <source>升级sysUpdate</source>
        <translation>Updating updater</translation>
    </message>
    <message>
        <source>重启前同步</source>
        <translation>Syncing before restart</translation>
    </message>
    <message>
        <source>MCU升级成功！</source>
        <translation>MCU updated!</translation>
    </message>
    <message>
        <source>主MCU升级完成！校验数据中......</source>
        <translation>Main MCU updated! Verifying......</translation>
    </message>
    <message>
        <source>次MCU升级成功！</source>
        <translation>Secondary MCU updated!</translation>
    </message>
    <message>
        <source>次MCU升级完成！校验数据中......</source>
        <translation>Secondary MCU updated! Verifying......</translation>
    </message>
    <message>
        <source>通信错误！</source>
        <translation>Communication error!</translation>
    </message>
    <message>
        <source>是否进行主MCU升级？</source>
        <translation>Update the main MCU?</translation>
    </message>
    <message>
        <source>是否进行次MCU升级？</source>
        <translation>Update the secondary MCU?</translation>
    </message>
    <message>
        <source>升级MCU</source>
        <translation>Update MCU</translation>
    </message>
    <message>
        <source>升级次MCU</source>
        <translation>Update MCU 2</translation>
    </message>
    <message>
        <source>升级失败</source>
        <translation>Update failed</translation>
    </message>
    <message>
        <source>拷贝文件到系统中去</source>
        <translation>Copying files into the system</translation>
    </message>
    <message>
        <source>解压缩文件JQ_UPDATE.OTA</source>
        <translation>Unpacking JQ_UPDATE.OTA</translation>
    </message>
    <message>
        <source>升级时序文件</source>
        <translation>Updating timing-sequence file</translation>
    </message>
    <message>
        <source>是否进行系统升级？</source>
        <translation>Update the system?</translation>
    </message>
    <message>
        <source>是否进行APP升级？</source>
        <translation>Update the application?</translation>
    </message>
    <message>
        <source>是否进行文件系统升级？</source>
        <translation>Update the file system?</translation>
    </message>
    <message>
        <source>是否进行时序文件升级？</source>
        <translation>Update the timing-sequence file?</translation>
    </message>
    <message>
        <source>是否进行设备树升级？</source>
        <translation>Update the device tree?</translation>
    </message>
    <message>
        <source>升级停止于：%1。仪器不会重启。</source>
        <translation>The update stopped at: %1. The instrument will not restart.</translation>
    </message>
    <message>
        <source>升级完成，但重启失败，请关机后重新开机。</source>
        <translation>Update complete, but the restart failed. Switch the instrument off and on again.</translation>
    </message>
    <message>
        <source>%1 含有链接或文件夹外的文件，未安装任何文件。</source>
        <translation>%1 holds a link or a name outside its folder. Nothing was installed.</translation>
    </message>
    <message>
        <source>%1 解压出链接、特殊文件或未列出的文件，已删除解压内容，未安装任何文件。</source>
        <translation>%1 held a link or an unlisted file: removed, nothing was installed.</translation>
    </message>
    <message>
        <source>固件文件超过64 KB，MCU未升级。</source>
        <translation>Firmware file larger than 64 KB: MCU not updated.</translation>
    </message>
</context>
<context>
    <name>DrawPrintTemplate</name>
    <message>
        <source>指标</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Ct值</source>
        <translation>Ct</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>打印时间</source>
        <translation>Printed</translation>
    </message>
    <message>
        <source>【本结果只对本次检验样本负责】</source>
        <translation>[Results apply only to the sample tested]</translation>
    </message>
</context>
<context>
    <name>FamHexCrossSet</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>串扰系数设置</source>
        <translation>Crosstalk coefficients</translation>
    </message>
    <message>
        <source>FAM通道</source>
        <translation>FAM channel</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>HEX通道</source>
        <translation>HEX channel</translation>
    </message>
    <message>
        <source>扩增系数设置</source>
        <translation>Gain coefficients</translation>
    </message>
    <message>
        <source>模式选择</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>样本数据</source>
        <translation>Sample run</translation>
    </message>
    <message>
        <source>计算</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>一键归1</source>
        <translation>Reset all to 1</translation>
    </message>
    <message>
        <source>录入系统</source>
        <translation>Apply to records</translation>
    </message>
    <message>
        <source>扩增模式</source>
        <translation>Amplification mode</translation>
    </message>
    <message>
        <source>调试模式</source>
        <translation>Debug mode</translation>
    </message>
    <message>
        <source>串扰</source>
        <translation>Crosstalk</translation>
    </message>
    <message>
        <source>是否初始化所有系数？</source>
        <translation>Reset all gain coefficients?</translation>
    </message>
    <message>
        <source>计算中...</source>
        <translation>Calculating...</translation>
    </message>
    <message>
        <source>录入系统中...</source>
        <translation>Applying to records...</translation>
    </message>
</context>
<context>
    <name>HttpFun</name>
    <message>
        <source>网络错误:</source>
        <translation>Network error:</translation>
    </message>
    <message>
        <source>服务器异常</source>
        <translation>Server error</translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>代理错误</source>
        <translation>Proxy error</translation>
    </message>
    <message>
        <source>报文数据错误</source>
        <translation>Message data error</translation>
    </message>
    <message>
        <source>协议错误</source>
        <translation>Protocol error</translation>
    </message>
    <message>
        <source>服务器无法识别请求命令</source>
        <translation>Server did not recognise the request</translation>
    </message>
    <message>
        <source>服务器校验数据长度失败</source>
        <translation>Server data length check failed</translation>
    </message>
    <message>
        <source>清除服务器数据失败</source>
        <translation>Clearing server data failed</translation>
    </message>
    <message>
        <source>仪器解压jason数据失败</source>
        <translation>Instrument could not parse JSON data</translation>
    </message>
    <message>
        <source>仪器接受到错误的返回结果</source>
        <translation>Instrument received a wrong reply</translation>
    </message>
    <message>
        <source>仪器校验数据长度失败</source>
        <translation>Instrument data length check failed</translation>
    </message>
    <message>
        <source>仪器请求服务器超时</source>
        <translation>Server request timed out</translation>
    </message>
    <message>
        <source>下载出错，正在重试...</source>
        <translation>Download error, retrying...</translation>
    </message>
    <message>
        <source>校验下载文件长度错误</source>
        <translation>Downloaded file length is wrong</translation>
    </message>
    <message>
        <source>下载文件校验Md5错误</source>
        <translation>Downloaded file MD5 check failed</translation>
    </message>
    <message>
        <source>不存在版本更新</source>
        <translation>No update available</translation>
    </message>
    <message>
        <source>服务器没有匹配到数据</source>
        <translation>No matching data on the server</translation>
    </message>
    <message>
        <source>数据库没有匹配到数据</source>
        <translation>No matching data in the database</translation>
    </message>
    <message>
        <source>软件是最新版本！</source>
        <translation>The software is up to date!</translation>
    </message>
    <message>
        <source>上传仪器软件版本失败！</source>
        <translation>Uploading the software version failed!</translation>
    </message>
</context>
<context>
    <name>ISNSetWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>仪器序列号</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>清空仪器数据</source>
        <translation>Clear local data</translation>
    </message>
    <message>
        <source>清空服务器数据</source>
        <translation>Clear server data</translation>
    </message>
    <message>
        <source>温度传感器版本</source>
        <translation>Block sensor version</translation>
    </message>
    <message>
        <source>版本号</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>风扇版本</source>
        <translation>Fan version</translation>
    </message>
    <message>
        <source>热盖传感器版本号</source>
        <translation>Lid sensor version</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Test groups</translation>
    </message>
    <message>
        <source>宠物</source>
        <translation>Pets</translation>
    </message>
    <message>
        <source>异宠</source>
        <translation>Exotic</translation>
    </message>
    <message>
        <source>马</source>
        <translation>Horses</translation>
    </message>
    <message>
        <source>大动物</source>
        <translation>Livestock</translation>
    </message>
    <message>
        <source>虾</source>
        <translation>Shrimp</translation>
    </message>
    <message>
        <source>鱼</source>
        <translation>Fish</translation>
    </message>
    <message>
        <source>版本1</source>
        <translation>Version 1</translation>
    </message>
    <message>
        <source>版本2</source>
        <translation>Version 2</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Serial</translation>
    </message>
    <message>
        <source>仪器序列号不能为空，未保存</source>
        <translation>The serial number is empty: not saved</translation>
    </message>
    <message>
        <source>该序列号表示仪器未配置，未保存</source>
        <translation>This number marks an unconfigured instrument: not saved</translation>
    </message>
    <message>
        <source>仪器序列号已经更改，是否保存？</source>
        <translation>The serial number has changed. Save it?</translation>
    </message>
    <message>
        <source>清除服务器数据成功</source>
        <translation>Server data cleared</translation>
    </message>
    <message>
        <source>是否要删除数据库</source>
        <translation>Delete the database?</translation>
    </message>
    <message>
        <source>是否要删除服务器仪器数据</source>
        <translation>Delete this instrument&apos;s data on the server?</translation>
    </message>
</context>
<context>
    <name>LedArgSetWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>光源设置</source>
        <translation>LED settings</translation>
    </message>
    <message>
        <source>LED1</source>
        <translation>LED1</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>LED2</source>
        <translation>LED2</translation>
    </message>
    <message>
        <source>LED3</source>
        <translation>LED3</translation>
    </message>
    <message>
        <source>读取</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>放大增益设置</source>
        <translation>Amplifier gain</translation>
    </message>
    <message>
        <source>通道1</source>
        <translation>Ch. 1</translation>
    </message>
    <message>
        <source>通道2</source>
        <translation>Ch. 2</translation>
    </message>
    <message>
        <source>通道3</source>
        <translation>Ch. 3</translation>
    </message>
    <message>
        <source>光学系统参数配置</source>
        <translation>Optics</translation>
    </message>
    <message>
        <source>LED设置失败!</source>
        <translation>LED setting failed!</translation>
    </message>
    <message>
        <source>LED获取失败!</source>
        <translation>LED read failed!</translation>
    </message>
    <message>
        <source>AD增益设置失败!</source>
        <translation>Gain setting failed!</translation>
    </message>
    <message>
        <source>通信超时!</source>
        <translation>Communication timed out!</translation>
    </message>
    <message>
        <source>设置LED%1中...</source>
        <translation>Setting LED%1...</translation>
    </message>
    <message>
        <source>设置增益%1中...</source>
        <translation>Setting gain %1...</translation>
    </message>
    <message>
        <source>获取led%1中...</source>
        <translation>Reading LED%1...</translation>
    </message>
    <message>
        <source>获取通道%1中...</source>
        <translation>Reading channel %1...</translation>
    </message>
    <message>
        <source>LED设置成功!</source>
        <translation>LED set!</translation>
    </message>
    <message>
        <source>AD增益设置成功!</source>
        <translation>Gain set!</translation>
    </message>
    <message>
        <source>LED读取成功!</source>
        <translation>LED level read!</translation>
    </message>
    <message>
        <source>PD增益读取成功</source>
        <translation>Gain read</translation>
    </message>
</context>
<context>
    <name>LedSetWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>孔位:</source>
        <translation>Well:</translation>
    </message>
    <message>
        <source>通道:</source>
        <translation>Channel:</translation>
    </message>
    <message>
        <source>电流强度:</source>
        <translation>Current:</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>绿全亮</source>
        <translation>All green on</translation>
    </message>
    <message>
        <source>全灭</source>
        <translation>All off</translation>
    </message>
    <message>
        <source>数据个数</source>
        <translation>Readings</translation>
    </message>
    <message>
        <source>平均值</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>扩增曲线系数</source>
        <translation>Curve factor</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>蓝全亮</source>
        <translation>All blue on</translation>
    </message>
    <message>
        <source>PCR光源调控系统</source>
        <translation>PCR light source control</translation>
    </message>
    <message>
        <source>光源</source>
        <translation>LED</translation>
    </message>
    <message>
        <source>停止测试</source>
        <translation>Stop test</translation>
    </message>
</context>
<context>
    <name>LocalSetWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>风扇测试</source>
        <translation>Fan test</translation>
    </message>
    <message>
        <source>占空比</source>
        <translation>Duty</translation>
    </message>
    <message>
        <source>运行</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>散热器温度</source>
        <translation>Heat sink</translation>
    </message>
    <message>
        <source>指示灯测试</source>
        <translation>Lamp test</translation>
    </message>
    <message>
        <source>灯光颜色</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>开灯</source>
        <translation>Lamp on</translation>
    </message>
    <message>
        <source>关灯</source>
        <translation>Lamp off</translation>
    </message>
    <message>
        <source>老化测试程序</source>
        <translation>Run programme</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>导出数据到USB</source>
        <translation>Export data to USB</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>删除数据</source>
        <translation>Delete data</translation>
    </message>
    <message>
        <source>红</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>绿</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>蓝</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>正常程序</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>老化程序</source>
        <translation>Burn-in</translation>
    </message>
    <message>
        <source>45个循环</source>
        <translation>45 cycles</translation>
    </message>
    <message>
        <source>导出成功</source>
        <translation>Export done</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>Export failed</translation>
    </message>
    <message>
        <source>确定删除数据?</source>
        <translation>Delete the data?</translation>
    </message>
    <message>
        <source>设置</source>
        <comment>screen title</comment>
        <translation>Fan/LED</translation>
    </message>
</context>
<context>
    <name>LogOpt</name>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>概要信息</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>详细信息</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>未检测到U盘!</source>
        <translation>No USB stick found!</translation>
    </message>
    <message>
        <source>保存数据失败!</source>
        <translation>Saving data failed!</translation>
    </message>
    <message>
        <source>U盘剩余空间不足!</source>
        <translation>Not enough space on the USB stick!</translation>
    </message>
    <message>
        <source>导出成功!</source>
        <translation>Export successful!</translation>
    </message>
    <message>
        <source>导出失败!</source>
        <translation>Export failed!</translation>
    </message>
</context>
<context>
    <name>MainManu</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>质控</source>
        <translation>QC</translation>
    </message>
    <message>
        <source>
数据</source>
        <translation>
Data</translation>
    </message>
    <message>
        <source>
测量</source>
        <translation>
Measure</translation>
    </message>
    <message>
        <source>
设置</source>
        <translation>
Settings</translation>
    </message>
    <message>
        <source>主菜单</source>
        <translation>Menu</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
    <message>
        <source>主菜单</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>非法帧类型!</source>
        <translation>Invalid frame type!</translation>
    </message>
    <message>
        <source>非本单元指令!</source>
        <translation>Command not for this unit!</translation>
    </message>
    <message>
        <source>非法命令标识!</source>
        <translation>Invalid command identifier!</translation>
    </message>
    <message>
        <source>参数高位错误!</source>
        <translation>Parameter high byte error!</translation>
    </message>
    <message>
        <source>指令长度错误!</source>
        <translation>Command length error!</translation>
    </message>
    <message>
        <source>样本位错误!</source>
        <translation>Sample position error!</translation>
    </message>
    <message>
        <source>其它错误!</source>
        <translation>Other error!</translation>
    </message>
    <message>
        <source>background-image: url(:/DataIcon);</source>
        <translation>background-image: url(:/DataIcon);</translation>
    </message>
    <message>
        <source>background-image: url(:/measuring);</source>
        <translation>background-image: url(:/measuring);</translation>
    </message>
    <message>
        <source>background-image: url(:/SettIcon);</source>
        <translation>background-image: url(:/SettIcon);</translation>
    </message>
    <message>
        <source>是否退出程序并关机？</source>
        <translation>Exit the program and shut down?</translation>
    </message>
    <message>
        <source>数据库密码错误或者已损坏,原文件已备份</source>
        <translation>Wrong database password or damaged database; the original file has been backed up.</translation>
    </message>
</context>
<context>
    <name>MaintenanceWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>光源测试</source>
        <translation>LED Test</translation>
    </message>
    <message>
        <source>仪器序列号</source>
        <translation>Serial Number</translation>
    </message>
    <message>
        <source>温控系统参数配置</source>
        <translation>Temperature Control</translation>
    </message>
    <message>
        <source>风扇与指示灯</source>
        <translation>Fan/LED</translation>
    </message>
    <message>
        <source>串扰系数校正</source>
        <translation>Crosstalk Correction</translation>
    </message>
    <message>
        <source>其它测试</source>
        <translation>Other Tests</translation>
    </message>
    <message>
        <source>调试</source>
        <translation>Service</translation>
    </message>
</context>
<context>
    <name>MeasureWidget</name>
    <message>
        <source>试剂录入</source>
        <translation>Reagents</translation>
    </message>
    <message>
        <source>历史数据</source>
        <translation>History</translation>
    </message>
    <message>
        <source>开始运行</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>热盖温度15℃</source>
        <translation>Lid temp. 15℃</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>查看结果</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>实验</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>background-image: url(:/Channel_Unselection);</source>
        <translation>background-image: url(:/Channel_Unselection);</translation>
    </message>
    <message>
        <source>background-image: url(:/btnstop);</source>
        <translation>background-image: url(:/btnstop);</translation>
    </message>
    <message>
        <source>background-image: url(:/back_unChecked);</source>
        <translation>background-image: url(:/back_unChecked);</translation>
    </message>
    <message>
        <source>是否停止实验？试剂将作废!</source>
        <translation>Stop the run? The reagents will be wasted!</translation>
    </message>
    <message>
        <source>实验完成!</source>
        <translation>Run complete!</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>阴性</source>
        <translation>Neg.</translation>
    </message>
    <message>
        <source>阳性</source>
        <translation>Pos.</translation>
    </message>
    <message>
        <source>样本ID</source>
        <translation>Sample</translation>
    </message>
    <message>
        <source>检测项</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Ct</source>
        <translation>Ct</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>室温过低!!!</source>
        <translation>Room temperature too low!!!</translation>
    </message>
    <message>
        <source>仪器升温异常!!!</source>
        <translation>Heating fault!!!</translation>
    </message>
    <message>
        <source>仪器降温异常!!!</source>
        <translation>Cooling fault!!!</translation>
    </message>
    <message>
        <source>制冷片传感器异常!!!</source>
        <translation>Block sensor fault!!!</translation>
    </message>
    <message>
        <source>制冷片超温!!!</source>
        <translation>Block overheated!!!</translation>
    </message>
    <message>
        <source>热盖传感器异常!!!</source>
        <translation>Lid sensor fault!!!</translation>
    </message>
    <message>
        <source>热盖超温!!!</source>
        <translation>Lid overheated!!!</translation>
    </message>
    <message>
        <source>结果保存失败！请打印或记录本次结果。</source>
        <translation>Results not saved! Print or note this run&apos;s results.</translation>
    </message>
    <message>
        <source>制冷片传感器无读数!!!</source>
        <translation>No reading from the block sensor!!!</translation>
    </message>
    <message>
        <source>热盖传感器无读数!!!</source>
        <translation>No reading from the lid sensor!!!</translation>
    </message>
    <message>
        <source>散热片传感器无读数!!!</source>
        <translation>No reading from the heat sink sensor!!!</translation>
    </message>
</context>
<context>
    <name>MessageDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
</context>
<context>
    <name>NetAddressWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
</context>
<context>
    <name>NetWorkProc</name>
    <message>
        <source>传送文件%1成功</source>
        <translation>File %1 sent</translation>
    </message>
</context>
<context>
    <name>OtherTest</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>屏幕三色测试</source>
        <translation>Screen Colour Test</translation>
    </message>
    <message>
        <source>屏幕按键测试</source>
        <translation>Touch Key Test</translation>
    </message>
    <message>
        <source>其它测试</source>
        <translation>Tests</translation>
    </message>
</context>
<context>
    <name>PasswordWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>密码输入</source>
        <translation>Enter Password</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>维护</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>密码不能为空!</source>
        <translation>The password cannot be empty!</translation>
    </message>
    <message>
        <source>密码错误!</source>
        <translation>Wrong password!</translation>
    </message>
</context>
<context>
    <name>PrintSettingWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>报告标题:</source>
        <translation>Report title:</translation>
    </message>
    <message>
        <source>打印设备:</source>
        <translation>Printer:</translation>
    </message>
    <message>
        <source>打印方式:</source>
        <translation>Print mode:</translation>
    </message>
    <message>
        <source>快捷升级：</source>
        <translation>Quick update:</translation>
    </message>
    <message>
        <source>禁用</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>启用</source>
        <translation>On</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Printing</translation>
    </message>
    <message>
        <source>打印设置已修改，是否保存？</source>
        <translation>Print settings changed. Save?</translation>
    </message>
</context>
<context>
    <name>PromptDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>数据库密码错误或者已损坏,原文件已备份</source>
        <translation>Wrong database password or damaged database; the original file has been backed up.</translation>
    </message>
    <message>
        <source>检验报告单</source>
        <translation>Test Report</translation>
    </message>
</context>
<context>
    <name>QSQLiteResult</name>
    <message>
        <source>Unable to fetch row</source>
        <translation>Unable to fetch row</translation>
    </message>
    <message>
        <source>No query</source>
        <translation>No query</translation>
    </message>
    <message>
        <source>Unable to bind parameters</source>
        <translation>Unable to bind parameters</translation>
    </message>
    <message>
        <source>Unable to execute statement</source>
        <translation>Unable to execute statement</translation>
    </message>
    <message>
        <source>Unable to execute multiple statements at a time</source>
        <translation>Unable to execute multiple statements at a time</translation>
    </message>
    <message>
        <source>Unable to reset statement</source>
        <translation>Unable to reset statement</translation>
    </message>
    <message>
        <source>Parameter count mismatch</source>
        <translation>Parameter count mismatch</translation>
    </message>
</context>
<context>
    <name>ReagentInputDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>试剂码：</source>
        <translation>Reagent code:</translation>
    </message>
    <message>
        <source>试剂ID：</source>
        <translation>Reagent ID:</translation>
    </message>
    <message>
        <source>检测项目：</source>
        <translation>Test panel:</translation>
    </message>
    <message>
        <source>清除信息</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Test panel</translation>
    </message>
    <message>
        <source>剩余次数</source>
        <translation>Tests left</translation>
    </message>
    <message>
        <source>试剂ID错误，请重新录入！</source>
        <translation>Wrong reagent ID, please enter it again!</translation>
    </message>
    <message>
        <source>该试剂ID已存在数据库中，请勿重新录入！</source>
        <translation>This reagent ID is already stored; do not enter it again!</translation>
    </message>
</context>
<context>
    <name>RecordQuery</name>
    <message>
        <source>起止日期输入错误，请重新输入!</source>
        <translation>Invalid date range, please enter it again!</translation>
    </message>
    <message>
        <source>未查询到满足条件的数据!</source>
        <translation>No matching data found!</translation>
    </message>
</context>
<context>
    <name>RecordTexts</name>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>阳性</source>
        <translation>Positive</translation>
    </message>
    <message>
        <source>阴性</source>
        <translation>Negative</translation>
    </message>
    <message>
        <source>弱阳</source>
        <translation>Weak pos.</translation>
    </message>
    <message>
        <source>强阳</source>
        <translation>Strong pos.</translation>
    </message>
    <message>
        <source>临界</source>
        <translation>Borderline</translation>
    </message>
    <message>
        <source>阴性</source>
        <comment>narrow column</comment>
        <translation>Neg.</translation>
    </message>
    <message>
        <source>阳性</source>
        <comment>narrow column</comment>
        <translation>Pos.</translation>
    </message>
</context>
<context>
    <name>ReportSetWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>Button</translation>
    </message>
    <message>
        <source>报告设置</source>
        <translation>Report</translation>
    </message>
</context>
<context>
    <name>ReviewWidget</name>
    <message>
        <source>页/总页</source>
        <translation>Page/pages</translation>
    </message>
    <message>
        <source>实验数/总数</source>
        <translation>Runs/records</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Query</translation>
    </message>
    <message>
        <source>导出数据</source>
        <translation>Export data</translation>
    </message>
    <message>
        <source>扩增曲线</source>
        <translation>Amplification curve</translation>
    </message>
    <message>
        <source>上传实验数据</source>
        <translation>Upload run data</translation>
    </message>
    <message>
        <source>报告</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>样本ID</source>
        <translation>Sample ID</translation>
    </message>
    <message>
        <source>检测项</source>
        <translation>Test item</translation>
    </message>
    <message>
        <source>Ct值</source>
        <translation>Ct value</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>日期/时间</source>
        <translation>Date/time</translation>
    </message>
    <message>
        <source>数据</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>取消查询</source>
        <translation>Cancel query</translation>
    </message>
    <message>
        <source>未检测到U盘!</source>
        <translation>No USB stick detected!</translation>
    </message>
    <message>
        <source>是否进行数据导出？</source>
        <translation>Export the data?</translation>
    </message>
    <message>
        <source>正在导出数据中...</source>
        <translation>Exporting data...</translation>
    </message>
    <message>
        <source>数据导出完成！</source>
        <translation>Data export complete!</translation>
    </message>
    <message>
        <source>数据导出失败！</source>
        <translation>Data export failed!</translation>
    </message>
    <message>
        <source>是否删除?</source>
        <translation>Delete?</translation>
    </message>
    <message>
        <source>是否上传最近三个实验的数据到云端？</source>
        <translation>Upload the data of the last three runs to the cloud?</translation>
    </message>
    <message>
        <source>上传中</source>
        <translation>Uploading</translation>
    </message>
    <message>
        <source>上传成功</source>
        <translation>Upload successful</translation>
    </message>
</context>
<context>
    <name>SampleEditDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>样本ID:</source>
        <translation>Sample ID:</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>清除信息</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>猫</source>
        <translation>Cat</translation>
    </message>
    <message>
        <source>犬</source>
        <translation>Dog</translation>
    </message>
    <message>
        <source>大动物</source>
        <translation>Livestock</translation>
    </message>
    <message>
        <source>异宠</source>
        <translation>Exotic</translation>
    </message>
    <message>
        <source>虾</source>
        <translation>Shrimp</translation>
    </message>
    <message>
        <source>鱼</source>
        <translation>Fish</translation>
    </message>
    <message>
        <source>马</source>
        <translation>Horse</translation>
    </message>
    <message>
        <source>α冠状病毒Ⅰ型</source>
        <translation>Alphacoronavirus 1</translation>
    </message>
    <message>
        <source>猫疱疹病毒Ⅰ型</source>
        <translation>Feline herpesvirus 1</translation>
    </message>
    <message>
        <source>细小病毒/α冠状病毒Ⅰ型</source>
        <translation>Parvovirus/Alpha-CoV 1</translation>
    </message>
    <message>
        <source>犬腺病毒Ⅰ型</source>
        <translation>Canine adenovirus 1</translation>
    </message>
    <message>
        <source>犬腺病毒Ⅱ型</source>
        <translation>Canine adenovirus 2</translation>
    </message>
    <message>
        <source>猫免疫缺陷病毒
猫白血病病毒</source>
        <translation>FIV/FeLV</translation>
    </message>
    <message>
        <source>Influenza A Virus</source>
        <translation>Influenza A virus</translation>
    </message>
    <message>
        <source>Mycoplasma cynos</source>
        <translation>Mycoplasma cynos</translation>
    </message>
    <message>
        <source>Canine Herpesvirus 1</source>
        <translation>Canine herpesvirus 1</translation>
    </message>
    <message>
        <source>Canine respiratory
coronavirus</source>
        <translation>Canine respiratory
coronavirus</translation>
    </message>
    <message>
        <source>Canine Pneumovirus</source>
        <translation>Canine pneumovirus</translation>
    </message>
    <message>
        <source>Canine Distemper Virus 
Canine Parainfluenza Virus</source>
        <translation>Canine distemper virus/
Canine parainfluenza</translation>
    </message>
    <message>
        <source>Cryptosporidium serpentis
Cryptosporidium saurophilum</source>
        <translation>C. serpentis/
C. saurophilum</translation>
    </message>
    <message>
        <source>Cryptosporidium saurophilum</source>
        <translation>C. saurophilum</translation>
    </message>
    <message>
        <source>Infectious Hypodermal And 
Hematopoietic Necrosis (IHHNV)</source>
        <translation>Infectious hypodermal and
haematopoietic necrosis (IHHNV)</translation>
    </message>
    <message>
        <source>Equine herpesvirus Type 4</source>
        <translation>Equine herpesvirus 4</translation>
    </message>
    <message>
        <source>该孔位不能使用呼吸道四项</source>
        <translation>The respiratory 4-plex cannot start at this tube</translation>
    </message>
    <message>
        <source>该孔位不能使用猫艾滋/白血/传腹项目</source>
        <translation>The FIV/FeLV/FIP panel cannot start at this tube</translation>
    </message>
    <message>
        <source>该孔位不能使用猫消化道四项</source>
        <translation>The feline GI 4-plex cannot start at this tube</translation>
    </message>
    <message>
        <source>该孔位不能使用犬血液寄生虫四项</source>
        <translation>The canine blood 4-plex cannot start at this tube</translation>
    </message>
    <message>
        <source>该孔位不能使用犬消化道四项</source>
        <translation>The canine GI 4-plex cannot start at this tube</translation>
    </message>
    <message>
        <source>该孔位不能使用犬呼吸道四项</source>
        <translation>The canine respiratory 4-plex cannot start at this tube</translation>
    </message>
    <message>
        <source>该孔位不能使用新犬血液寄生虫四项</source>
        <translation>The new canine blood 4-plex cannot start at this tube</translation>
    </message>
    <message>
        <source>该孔位不能使用犬血液寄生虫三项1</source>
        <translation>The canine blood 3-plex 1 cannot start at this tube</translation>
    </message>
    <message>
        <source>该孔位不能使用犬血液寄生虫三项2</source>
        <translation>The canine blood 3-plex 2 cannot start at this tube</translation>
    </message>
    <message>
        <source>该孔位不能使用呼吸道五项</source>
        <translation>The respiratory 5-plex cannot start at this tube</translation>
    </message>
    <message>
        <source>该孔位不能使用人宠共患六项</source>
        <translation>The zoonosis 6-plex cannot start at this tube</translation>
    </message>
    <message>
        <source>该孔位不能使用犬呼吸道六项！</source>
        <translation>The canine respiratory 6-plex cannot start at this tube!</translation>
    </message>
    <message>
        <source>样本名不能全是空格！</source>
        <translation>The sample name cannot be only blanks!</translation>
    </message>
    <message>
        <source>是否保存更改?</source>
        <translation>Save the changes?</translation>
    </message>
    <message>
        <source>该试剂已消耗完，请录入新的试剂！</source>
        <translation>This reagent is used up; please enter a new reagent!</translation>
    </message>
    <message>
        <source>是否清除数据并退出?</source>
        <translation>Clear the data and leave?</translation>
    </message>
</context>
<context>
    <name>SampleExportDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>SampleQcqaQueryDlg</name>
    <message>
        <source>样本ID</source>
        <translation>Sample ID</translation>
    </message>
    <message>
        <source>病人ID</source>
        <translation>Patient ID</translation>
    </message>
    <message>
        <source>测量起止日期</source>
        <translation>Run date range</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Query</translation>
    </message>
</context>
<context>
    <name>SampleQueryDlg</name>
    <message>
        <source>样本ID</source>
        <translation>Sample ID</translation>
    </message>
    <message>
        <source>测量起止日期</source>
        <translation>Run date range</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Query</translation>
    </message>
</context>
<context>
    <name>SampleReportDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>        项目                     Ct值                   结果</source>
        <translation>        Item                     Ct value                 Result</translation>
    </message>
    <message>
        <source>打印预览</source>
        <translation>Print preview</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>样本名</source>
        <translation>Sample</translation>
    </message>
    <message>
        <source>检测项</source>
        <translation>Test item</translation>
    </message>
    <message>
        <source>Ct值</source>
        <translation>Ct value</translation>
    </message>
    <message>
        <source>结果判断</source>
        <translation>Interpretation</translation>
    </message>
    <message>
        <source>sample ID</source>
        <translation>sample ID</translation>
    </message>
    <message>
        <source>Test item</source>
        <translation>Test item</translation>
    </message>
    <message>
        <source>Ct Value</source>
        <translation>Ct Value</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>临床表现:</source>
        <translation>Clinical signs:</translation>
    </message>
    <message>
        <source>呕吐拉稀</source>
        <translation>Vomiting and diarrhoea</translation>
    </message>
    <message>
        <source>Clinical symptom</source>
        <translation>Clinical symptom</translation>
    </message>
    <message>
        <source>检测项目:</source>
        <translation>Test item:</translation>
    </message>
    <message>
        <source>样本类型:</source>
        <translation>Sample type:</translation>
    </message>
    <message>
        <source>Sample type</source>
        <translation>Sample type</translation>
    </message>
    <message>
        <source>猫细小病毒</source>
        <translation>Feline parvovirus</translation>
    </message>
    <message>
        <source>粪便拭纸</source>
        <translation>Faecal swab</translation>
    </message>
    <message>
        <source>扩增曲线:</source>
        <translation>Amplification curve:</translation>
    </message>
    <message>
        <source>Curve</source>
        <translation>Curve</translation>
    </message>
    <message>
        <source>结果:</source>
        <translation>Result:</translation>
    </message>
    <message>
        <source>结果判定说明:
当Ct&lt;38时，结果判定为阳性;
当Ct&gt;=38或无Ct值时，结果判定为阴性;</source>
        <translation>Interpretation:
Ct &lt; 38: positive;
Ct &gt;= 38 or no Ct: negative;</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Ct值：11.92
阳性</source>
        <translation>Ct value: 11.92
Positive</translation>
    </message>
    <message>
        <source>结果说明:
1.阳性结果：样本中检测到相关病原体核酸;
2.阴性结果：样本中无相关病原体核酸或超出了检测方法的下限;
3.检测结果不直接做为临床确诊或排除病例的依据，仅供医生参考辅助诊断。</source>
        <translation>Notes:
1. Positive: nucleic acid of the pathogen was detected in the sample;
2. Negative: no nucleic acid of the pathogen in the sample, or below the detection limit of the method;
3. The result alone does not confirm or rule out a diagnosis; it is for the veterinarian&apos;s reference only.</translation>
    </message>
    <message>
        <source>医院：</source>
        <translation>Hospital:</translation>
    </message>
    <message>
        <source>报告时间：</source>
        <translation>Report date:</translation>
    </message>
    <message>
        <source>Hospital</source>
        <translation>Hospital</translation>
    </message>
    <message>
        <source>Report Date</source>
        <translation>Report Date</translation>
    </message>
    <message>
        <source>检验员：</source>
        <translation>Inspector:</translation>
    </message>
    <message>
        <source>主治医生：</source>
        <translation>Veterinarian:</translation>
    </message>
    <message>
        <source>Inspector</source>
        <translation>Inspector</translation>
    </message>
    <message>
        <source>Doctor</source>
        <translation>Doctor</translation>
    </message>
    <message>
        <source>某某动物医院</source>
        <translation>XX Animal Hospital</translation>
    </message>
    <message>
        <source>2020.01.01</source>
        <translation>2020.01.01</translation>
    </message>
    <message>
        <source>某某</source>
        <translation>XX</translation>
    </message>
    <message>
        <source>声明：</source>
        <translation>Statement:</translation>
    </message>
    <message>
        <source>该检测报告仅对本次样本负责，结果仅供临床参考。如对检测结果有疑问，请于收到报告后7个工作日与本院联系。</source>
        <translation>This report applies only to this sample and is for clinical reference only. For questions about the result, please contact us within 7 working days of receiving the report.</translation>
    </message>
    <message>
        <source>Notice：</source>
        <translation>Notice:</translation>
    </message>
    <message>
        <source>This report is only responsible for the sample and for clinical reference only. If you have any doubt in the results, 
 please contact with us within 7 working days after the report received.</source>
        <translation>This report is only responsible for the sample and for clinical reference only. If you have any doubt in the results, 
 please contact with us within 7 working days after the report received.</translation>
    </message>
    <message>
        <source>医院地址：</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>联系电话：</source>
        <translation>Telephone:</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Telephone</source>
        <translation>Telephone</translation>
    </message>
    <message>
        <source>某某市某某路1号</source>
        <translation>1 XX Road, XX City</translation>
    </message>
    <message>
        <source>000-00000000</source>
        <translation>000-00000000</translation>
    </message>
</context>
<context>
    <name>SampleSplineDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Ct:</source>
        <translation>Ct:</translation>
    </message>
    <message>
        <source>原始数据</source>
        <translation>Raw data</translation>
    </message>
    <message>
        <source>样本ID</source>
        <translation>Sample ID</translation>
    </message>
    <message>
        <source>检测项</source>
        <translation>Test item</translation>
    </message>
    <message>
        <source>Ct</source>
        <translation>Ct</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Result</translation>
    </message>
</context>
<context>
    <name>ScreenTestWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source> </source>
        <translation> </translation>
    </message>
</context>
<context>
    <name>ServiceTestCycle</name>
    <message>
        <source>测试成功!</source>
        <translation>Test passed!</translation>
    </message>
    <message>
        <source>非法帧类型!</source>
        <translation>Illegal frame type!</translation>
    </message>
    <message>
        <source>非法命令标识!</source>
        <translation>Illegal command ID!</translation>
    </message>
    <message>
        <source>指令长度错误!</source>
        <translation>Wrong command length!</translation>
    </message>
    <message>
        <source>校验和错误!</source>
        <translation>Checksum error!</translation>
    </message>
</context>
<context>
    <name>SettingWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>设备信息</source>
        <translation>Device Info</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Date &amp;&amp; Time</translation>
    </message>
    <message>
        <source>打印设置</source>
        <translation>Printing</translation>
    </message>
    <message>
        <source>通讯设置</source>
        <translation>Communication</translation>
    </message>
    <message>
        <source>厂家维护</source>
        <translation>Factory Service</translation>
    </message>
    <message>
        <source>数据管理</source>
        <translation>Data Management</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>System</translation>
    </message>
    <message>
        <source>仪器维护</source>
        <translation>Maintenance</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
</context>
<context>
    <name>SettingsSaveBox</name>
    <message>
        <source>设置保存失败！新值在关机前有效，下次保存成功时一并写入。</source>
        <translation>Setting not saved! The new value holds until switched off; the next save that succeeds writes it too.</translation>
    </message>
</context>
<context>
    <name>ShutdownWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>请关闭仪器电源!</source>
        <translation>Please switch off the instrument!</translation>
    </message>
    <message>
        <source>关机</source>
        <translation>Off</translation>
    </message>
</context>
<context>
    <name>SwitchButton</name>
    <message>
        <source>关闭</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>On</translation>
    </message>
</context>
<context>
    <name>SystemCalWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>页/总页</source>
        <translation>Page/pages</translation>
    </message>
    <message>
        <source>扩增曲线</source>
        <translation>Amplification curve</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>报告</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Query</translation>
    </message>
    <message>
        <source>样本ID</source>
        <translation>Sample ID</translation>
    </message>
    <message>
        <source>检测项</source>
        <translation>Test item</translation>
    </message>
    <message>
        <source>Ct值</source>
        <translation>Ct value</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>日期/时间</source>
        <translation>Date/time</translation>
    </message>
    <message>
        <source>质控</source>
        <translation>QC</translation>
    </message>
    <message>
        <source>指标%1</source>
        <translation>Indicator %1</translation>
    </message>
    <message>
        <source>未知指标%1</source>
        <translation>Unknown %1</translation>
    </message>
    <message>
        <source>取消查询</source>
        <translation>Cancel query</translation>
    </message>
    <message>
        <source>是否删除?</source>
        <translation>Delete?</translation>
    </message>
</context>
<context>
    <name>SystemInitWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>初始化</source>
        <translation>Start-up</translation>
    </message>
    <message>
        <source>下位机初始化失败!</source>
        <translation>Lower board initialisation failed!</translation>
    </message>
</context>
<context>
    <name>SystemSetWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>声音设置</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>提示音</source>
        <translation>Key tones</translation>
    </message>
    <message>
        <source>屏幕亮度调节</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>语言设置</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>系统</source>
        <translation>System</translation>
    </message>
    <message>
        <source>系统配置已修改，是否保存？</source>
        <translation>System settings changed. Save?</translation>
    </message>
</context>
<context>
    <name>TempArgSetWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>PID参数设置</source>
        <translation>PID settings</translation>
    </message>
    <message>
        <source>制冷片</source>
        <translation>Block</translation>
    </message>
    <message>
        <source>热盖</source>
        <translation>Lid</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>I</source>
        <translation>I</translation>
    </message>
    <message>
        <source>D</source>
        <translation>D</translation>
    </message>
    <message>
        <source>Tar</source>
        <translation>Tar</translation>
    </message>
    <message>
        <source>℃</source>
        <translation>℃</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>PCR温控调控系统</source>
        <translation>PCR temperature control</translation>
    </message>
    <message>
        <source>温控</source>
        <translation>Temp.</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>目标温度超出范围</source>
        <translation>Target out of range</translation>
    </message>
</context>
<context>
    <name>TempSetWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>风扇测试</source>
        <translation>Fan test</translation>
    </message>
    <message>
        <source>风扇</source>
        <translation>Fan</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>温度测试</source>
        <translation>Temperature test</translation>
    </message>
    <message>
        <source>温区</source>
        <translation>Zone</translation>
    </message>
    <message>
        <source>温度</source>
        <translation>Temp.</translation>
    </message>
    <message>
        <source>读取</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>进风口冷却风扇</source>
        <translation>Inlet</translation>
    </message>
    <message>
        <source>出风口散热风扇</source>
        <translation>Heat sink</translation>
    </message>
    <message>
        <source>出风口冷却风扇</source>
        <translation>Outlet</translation>
    </message>
    <message>
        <source>内温区传感器1</source>
        <translation>Inner zone sensor 1</translation>
    </message>
    <message>
        <source>内温区传感器2</source>
        <translation>Inner zone sensor 2</translation>
    </message>
    <message>
        <source>外温区传感器1</source>
        <translation>Outer zone sensor 1</translation>
    </message>
    <message>
        <source>外温区传感器2</source>
        <translation>Outer zone sensor 2</translation>
    </message>
    <message>
        <source>DS18B20</source>
        <translation>DS18B20</translation>
    </message>
    <message>
        <source>温度设置</source>
        <translation>Thermal</translation>
    </message>
    <message>
        <source>测试风扇失败!</source>
        <translation>Fan test failed!</translation>
    </message>
    <message>
        <source>读取温度失败!</source>
        <translation>Temperature read failed!</translation>
    </message>
    <message>
        <source>测试超时!</source>
        <translation>Test timed out!</translation>
    </message>
    <message>
        <source>测试中...</source>
        <translation>Testing...</translation>
    </message>
    <message>
        <source>读取中...</source>
        <translation>Reading...</translation>
    </message>
    <message>
        <source>读取成功!</source>
        <translation>Read OK!</translation>
    </message>
</context>
<context>
    <name>TouchCalibration</name>
    <message>
        <source>请点击十字叉校准触摸屏</source>
        <translation>Tap the cross to calibrate the touch screen</translation>
    </message>
    <message>
        <source>是否确认修改</source>
        <translation>Apply the new calibration?</translation>
    </message>
</context>
<context>
    <name>TouchCalibrationWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>开始校准</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>触摸屏校准</source>
        <translation>Touch</translation>
    </message>
</context>
<context>
    <name>TumblerDateTime</name>
    <message>
        <source>%1 年</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>%1 月</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>%1 日</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>%1 时</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>%1 分</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 秒</source>
        <translation>%1 s</translation>
    </message>
</context>
<context>
    <name>WaitWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>WaveChart</name>
    <message>
        <source>曲线图</source>
        <translation>Curves</translation>
    </message>
</context>
<context>
    <name>WindTestWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>开关量测试</source>
        <translation>Switch test</translation>
    </message>
    <message>
        <source>测试出风口</source>
        <translation>Test outlet</translation>
    </message>
    <message>
        <source>测试进风口</source>
        <translation>Test inlet</translation>
    </message>
    <message>
        <source>测试开盖锁</source>
        <translation>Test lid lock</translation>
    </message>
    <message>
        <source>测试电阻丝</source>
        <translation>Test heater</translation>
    </message>
    <message>
        <source>风口测试</source>
        <translation>Vents</translation>
    </message>
    <message>
        <source>测试失败!</source>
        <translation>Test failed!</translation>
    </message>
    <message>
        <source>测试超时!</source>
        <translation>Test timed out!</translation>
    </message>
    <message>
        <source>测试中...</source>
        <translation>Testing...</translation>
    </message>
    <message>
        <source>拷贝失败!</source>
        <translation>Copy failed!</translation>
    </message>
</context>
<context>
    <name>ZSQLiteCipherDriver</name>
    <message>
        <source>Error opening database</source>
        <translation>Error opening database</translation>
    </message>
    <message>
        <source>Error closing database</source>
        <translation>Error closing database</translation>
    </message>
    <message>
        <source>Unable to begin transaction</source>
        <translation>Unable to begin transaction</translation>
    </message>
    <message>
        <source>Unable to commit transaction</source>
        <translation>Unable to commit transaction</translation>
    </message>
    <message>
        <source>Unable to rollback transaction</source>
        <translation>Unable to roll back transaction</translation>
    </message>
</context>
<context>
    <name>frmInput2019</name>
    <message>
        <source>&lt;font color=&apos;%1&apos;&gt;中/&lt;/font&gt;&lt;font color=&apos;%2&apos; size=&apos;4&apos;&gt;英&lt;/font&gt;</source>
        <translation>&lt;font color=&apos;%1&apos;&gt;CN/&lt;/font&gt;&lt;font color=&apos;%2&apos; size=&apos;4&apos;&gt;EN&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font color=&apos;%1&apos;&gt;英&lt;/font&gt;</source>
        <translation>&lt;font color=&apos;%1&apos;&gt;EN&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>空格</source>
        <translation>Space</translation>
    </message>
</context>
</TS>
